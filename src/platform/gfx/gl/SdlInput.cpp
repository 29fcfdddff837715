/*
 * Translate turns one SDL event into at most one game event, with an empty result for those to be
 * skipped. Mouse positions are multiplied by the stored scale and finger positions by the stored
 * drawable size, so both come out in drawable pixels. SetScale therefore has to run before the
 * first pointer event and after each size change; until then both factors are 1. A finger takes a
 * slot when it lands and gives it up when it lifts, which keeps its pointer id the same for the
 * whole touch.
 */
#include "platform/gfx/gl/SdlInput.h"

void SdlInput::SetScale(const Vector2& pixelsPerUnit, const Vector2& drawableSize) {
    _scale = pixelsPerUnit;
    _drawable = drawableSize;
}

Key SdlInput::MapKey(SDL_Keycode key, uint32_t& character) {
    // Cleared first, so keys without a character, such as the arrows, do not leave the caller's
    // old value in place.
    character = 0;
    switch (key) {
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_AC_BACK:
            return Key::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            character = ' ';
            return Key::Space;
        case SDLK_F11:
            return Key::F11;
        case SDLK_F5:
            return Key::F5;
        case SDLK_F1:
            return Key::F1;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_TAB:
            return Key::Tab;
        // Letters the game steers with; they still carry their character for typing.
        case SDLK_a:
            character = 'a';
            return Key::A;
        case SDLK_d:
            character = 'd';
            return Key::D;
        case SDLK_w:
            character = 'w';
            return Key::W;
        case SDLK_s:
            character = 's';
            return Key::S;
        // The keypad's signs read as the main keyboard's, so both zoom.
        case SDLK_KP_PLUS:
            character = '+';
            return Key::Other;
        case SDLK_KP_MINUS:
            character = '-';
            return Key::Other;
        default:
            // Printable keys carry their character as the key code; the others have the
            // scancode bit set and no character.
            if ((key & SDLK_SCANCODE_MASK) == 0 && key > 0) {
                // Codes are those of the unshifted key: the A key gives 'a' with Shift held too,
                // and the shift flag tells the two apart. Backspace also passes this test and
                // gives 8, a control code rather than a printable character.
                character = static_cast<uint32_t>(key);
            }
            return Key::Other;
    }
}

// Gives the finger's pointer id, its slot index plus one, or -1 when it has no slot and may not or
// cannot get one. The lowest free slot is taken: with ids 1 and 2 down, lifting 1 makes the next
// finger 1 again.
int SdlInput::PointerFor(SDL_FingerID finger, bool allocate) {
    for (int i = 0; i < kMaxFingers; ++i) {
        // An empty slot never equals a finger id, not even 0. All slots are searched before a free
        // one is taken, or a known finger could get a second id from a gap below its own.
        if (_fingers[static_cast<size_t>(i)] == finger) {
            return i + 1;
        }
    }
    if (allocate) {
        for (int i = 0; i < kMaxFingers; ++i) {
            if (!_fingers[static_cast<size_t>(i)]) {
                _fingers[static_cast<size_t>(i)] = finger;
                return i + 1;
            }
        }
    }
    return -1;
}

// Empties the finger's slot for the next touch; a finger without a slot changes nothing.
void SdlInput::Release(SDL_FingerID finger) {
    for (auto& slot : _fingers) {
        if (slot == finger) {
            slot.reset();
        }
    }
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event) {
    InputEvent out{};
    // Pointer events carry no modifiers of their own, so the current keyboard state is used; key
    // events replace it below.
    SDL_Keymod mods = SDL_GetModState();
    out.alt = (mods & KMOD_ALT) != 0;
    out.shift = (mods & KMOD_SHIFT) != 0;
    out.ctrl = (mods & KMOD_CTRL) != 0;
    switch (event.type) {
        case SDL_QUIT:
            out.type = InputEvent::Type::Quit;
            return out;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's mouse copies of them are dropped.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown
                                                         : InputEvent::Type::PointerUp;
            // With a scale of 2, a click at (100, 50) in window units becomes (200, 100) in
            // pixels.
            out.position = {static_cast<float>(event.button.x) * _scale.x,
                            static_cast<float>(event.button.y) * _scale.y};
            return out;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            out.type = InputEvent::Type::PointerMove;
            out.position = {static_cast<float>(event.motion.x) * _scale.x,
                            static_cast<float>(event.motion.y) * _scale.y};
            return out;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            // A flipped wheel reports its amounts with the opposite sign, so -1.5 becomes 1.5 here
            // and both settings read alike.
            float direction = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            out.type = InputEvent::Type::Wheel;
            out.amount = {event.wheel.preciseX * direction, event.wheel.preciseY * direction};
            int x = 0;
            int y = 0;
            // The position is the mouse's at the time of translation, in window units like the
            // other mouse positions, so it needs the same scale.
            SDL_GetMouseState(&x, &y);
            out.position = {static_cast<float>(x) * _scale.x, static_cast<float>(y) * _scale.y};
            return out;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a landing finger may take a slot. One that found all ten taken stays ignored
            // while it moves and lifts, so no move or up appears without its down.
            int pointer = PointerFor(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (pointer < 0) {
                return std::nullopt;  // more fingers than we track
            }
            out.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::PointerDown
                       : event.type == SDL_FINGERUP ? InputEvent::Type::PointerUp
                                                    : InputEvent::Type::PointerMove;
            out.pointerId = pointer;
            // Finger positions are shares of the window; scale them to drawable pixels.
            out.position = {event.tfinger.x * _drawable.x, event.tfinger.y * _drawable.y};
            // The slot is freed after the id has been looked up, so the up event still carries the
            // id its down had.
            if (event.type == SDL_FINGERUP) {
                Release(event.tfinger.fingerId);
            }
            return out;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.key.repeat != 0) {
                return std::nullopt;  // holding Esc must not go back screen after screen
            }
            out.type =
                event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
            out.key = MapKey(event.key.keysym.sym, out.character);
            // The modifiers stored in the event are those of the key press itself: Alt+Enter is
            // still seen as such if Alt was let go before the event was translated.
            out.alt = (event.key.keysym.mod & KMOD_ALT) != 0;
            out.shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            out.ctrl = (event.key.keysym.mod & KMOD_CTRL) != 0;
            return out;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.type = InputEvent::Type::FocusLost;
                    return out;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.type = InputEvent::Type::FocusGained;
                    return out;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    out.type = InputEvent::Type::Minimized;
                    return out;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    out.type = InputEvent::Type::Restored;
                    return out;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    out.type = InputEvent::Type::Resized;
                    // This is the size last given to SetScale, not the one in the event, which is
                    // in window units. SetScale must have run with the new size for it to be
                    // reported here.
                    out.amount = _drawable;
                    return out;
                default:
                    return std::nullopt;
            }
        default:
            return std::nullopt;
    }
}
