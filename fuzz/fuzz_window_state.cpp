// Feeds arbitrary text to the window-state file's parser: it must refuse or give a state within
// the bounds a window can be restored to, whose own text reads back as the same state.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/Log.h"
#include "platform/gfx/WindowState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::ClearSinks();
    const auto state = WindowState::Parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!state) {
        return 0;
    }
    if (state->width < WindowState::kMinWidth || state->height < WindowState::kMinHeight ||
        state->width > WindowState::kMaxSide || state->height > WindowState::kMaxSide ||
        state->x < -WindowState::kMaxSide || state->x > WindowState::kMaxSide ||
        state->y < -WindowState::kMaxSide || state->y > WindowState::kMaxSide) {
        std::abort();
    }
    const auto again = WindowState::Parse(state->ToText());
    if (!again || *again != *state) {
        std::abort();
    }
    return 0;
}
