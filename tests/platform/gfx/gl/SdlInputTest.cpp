// The window's own SDL events for the playing keys, the wheel and minimising become the game's
// input events, and from there what the game reads.
#include "platform/gfx/gl/SdlInput.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace {

// Builds the event by hand, so the tests need neither a window nor SDL's own event queue.
SDL_Event KeyDown(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    return e;
}

// `which` is one of the SDL_WINDOWEVENT_ values. The event type is the same for all of them, so
// only this field tells minimising from restoring.
SDL_Event WindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    return e;
}

struct KeyCase {
    const char* name;
    SDL_Keycode sdlKey;
    Key key;
    // 0 for a key that types nothing, such as F1.
    uint32_t character;
};

class SdlKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeys, MapToTheKeysTheGameReads) {
    const KeyCase& c = GetParam();
    SdlInput input;
    auto event = input.Translate(KeyDown(c.sdlKey));
    // Stops the test here when nothing was translated, because the lines below dereference the
    // optional.
    ASSERT_TRUE(event.has_value());
    EXPECT_EQ(event->type, InputEvent::Type::KeyDown);
    EXPECT_EQ(event->key, c.key);
    EXPECT_EQ(event->character, c.character);
}

// Keys without a Key value of their own arrive as Key::Other and are told apart by their
// character. The main and keypad plus keys therefore look the same to the game: both are
// Key::Other with '+'.
INSTANTIATE_TEST_SUITE_P(Playing, SdlKeys,
                         ::testing::Values(KeyCase{"F1", SDLK_F1, Key::F1, 0},
                                           KeyCase{"W", SDLK_w, Key::W, 'w'},
                                           KeyCase{"S", SDLK_s, Key::S, 's'},
                                           KeyCase{"H", SDLK_h, Key::Other, 'h'},
                                           KeyCase{"P", SDLK_p, Key::Other, 'p'},
                                           KeyCase{"Plus", SDLK_PLUS, Key::Other, '+'},
                                           KeyCase{"Equals", SDLK_EQUALS, Key::Other, '='},
                                           KeyCase{"Minus", SDLK_MINUS, Key::Other, '-'},
                                           KeyCase{"KeypadPlus", SDLK_KP_PLUS, Key::Other, '+'},
                                           KeyCase{"KeypadMinus", SDLK_KP_MINUS, Key::Other, '-'},
                                           KeyCase{"Space", SDLK_SPACE, Key::Space, ' '}),
                         [](const auto& info) { return std::string(info.param.name); });

class SdlInputFlow : public ::testing::Test {
protected:
    void SetUp() override { Input::Install(); }

    /// Translates `event` as the window does and runs a frame to read it.
    void Deliver(const SDL_Event& event) {
        // An SDL event that translates to nothing is not queued, but the frame below still runs.
        if (auto translated = input.Translate(event)) {
            InputQueue::Push(*translated);
        }
        Engine::RunFrame(1.0 / 60);
    }

    SdlInput input;
};

TEST_F(SdlInputFlow, CtrlNArrivesAsNWithCtrl) {
    Deliver(KeyDown(SDLK_n, KMOD_LCTRL));
    ASSERT_EQ(Input::keysDown().size(), 1u);
    // The character stays a plain 'n' while Ctrl is held; the modifier is reported separately in
    // `ctrl`.
    EXPECT_EQ(Input::keysDown()[0].character, static_cast<uint32_t>('n'));
    EXPECT_TRUE(Input::keysDown()[0].ctrl);
}

// Minimising raises the event once, hiding an already minimised window adds nothing, and restoring
// raises it again, which makes 2.
TEST_F(SdlInputFlow, MinimisingAndRestoringAreReportedOnce) {
    int raised = 0;
    // Declared after `raised`, so it is destroyed before the counter that its callback refers to.
    EventSubscription<bool> changes(Input::onMinimizedChanged, [&raised](bool) { ++raised; });
    Deliver(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(Input::isMinimized());
    Deliver(WindowEvent(SDL_WINDOWEVENT_HIDDEN));
    EXPECT_TRUE(Input::isMinimized());
    Deliver(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(Input::isMinimized());
    EXPECT_EQ(raised, 2);
}

TEST_F(SdlInputFlow, TheWheelScrollsThisFrameOnly) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // The test sets only the precise amount and not the integer `y`, so the 2 read below has to
    // come from this field.
    wheel.wheel.preciseY = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    Deliver(wheel);
    EXPECT_FLOAT_EQ(Input::scrollDelta().y, 2);
    // Nothing is queued for this second frame, so the scroll must fall back to 0 by itself.
    Engine::RunFrame(1.0 / 60);
    EXPECT_FLOAT_EQ(Input::scrollDelta().y, 0);
}

}  // namespace
