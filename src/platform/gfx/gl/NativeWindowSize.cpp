/*
 * Asks the X server for the window's attributes and returns its width and height, or nothing when
 * the window is null, X11 is not in use or the query gives no positive size.
 */
#include "platform/gfx/gl/NativeWindowSize.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(LUSTRANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

std::optional<NativeWindowSize> NativeWindowSize::Of(SDL_Window* window) {
    if (window == nullptr) {
        return std::nullopt;
    }
#if defined(LUSTRANE_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display != nullptr) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) != 0 &&
            attributes.width > 0 && attributes.height > 0) {
            return NativeWindowSize{attributes.width, attributes.height};
        }
    }
#endif
    return std::nullopt;
}
