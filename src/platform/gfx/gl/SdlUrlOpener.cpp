/*
 * Hands the URL to SDL and sets `error` only on failure.
 */
#include "platform/gfx/gl/SdlUrlOpener.h"

#include <SDL2/SDL.h>

bool OpenUrlWithSdl(const std::string& url, std::string& error) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}
