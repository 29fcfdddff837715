#pragma once
// The desktop's URL opener through SDL (no shell involved).

#include <string>

/// Opens `url` with SDL_OpenURL; false with SDL's message in `error` when it fails.
bool OpenUrlWithSdl(const std::string& url, std::string& error);
