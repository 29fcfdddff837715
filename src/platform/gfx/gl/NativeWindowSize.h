#pragma once
// The size a window really has on the screen, asked of the window system itself.

#include <optional>

struct SDL_Window;

/// SDL keeps its own idea of a window's size, which it sets to the display's size when
/// fullscreen is asked for, whether or not anything on the screen changed (under X11 without
/// a window manager nothing does). Where the window system can be asked (X11), this is the
/// size the window really has, in pixels; elsewhere nothing, and SDL's size stands.
struct NativeWindowSize {
    int width = 0;
    int height = 0;

    static std::optional<NativeWindowSize> Of(SDL_Window* window);
};
