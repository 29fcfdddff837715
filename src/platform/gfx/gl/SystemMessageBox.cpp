#include "platform/gfx/gl/SystemMessageBox.h"

#include <SDL2/SDL.h>

bool ShowSystemErrorMessage(const std::string& title, const std::string& text) {
    // SDL shows its message box before (and without) its video system being started.
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr) ==
           0;
}
