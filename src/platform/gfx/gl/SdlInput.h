#pragma once
// Turns SDL's window events into the game's platform-neutral input events.

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>
#include <optional>

#include "platform/input/InputEvent.h"

/// Keeps what the translation needs between events: the pixel scale and the fingers down.
class SdlInput {
public:
    /// Drawable pixels per window unit (above 1 on high-DPI displays), and the drawable size.
    void SetScale(const Vector2& pixelsPerUnit, const Vector2& drawableSize);
    /// The game's event for an SDL event, or nothing for events the game does not use.
    std::optional<InputEvent> Translate(const SDL_Event& event);
    /// The game's key for an SDL key code.
    static Key MapKey(SDL_Keycode key, uint32_t& character);

private:
    int PointerFor(SDL_FingerID finger, bool allocate);
    void Release(SDL_FingerID finger);

    Vector2 _scale{1, 1};
    Vector2 _drawable{1, 1};
    // Touches get pointer ids 1..kMaxFingers in the order they land; 0 is the mouse.
    static constexpr int kMaxFingers = 10;
    std::array<std::optional<SDL_FingerID>, kMaxFingers> _fingers{};
};
