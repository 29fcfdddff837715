// The input layer's view of the queue: the back key, keys, focus, pointers and window size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"

namespace {

// What a test pushes or injects is read from Input after a frame has run, so each test queues its
// events first and then calls this.
void Frame() {
    Engine::RunFrame(1.0 / 60);
}

// The defaults serve events that carry no key, such as Quit, and keys that type no character.
void Push(InputEvent::Type type, Key key = Key::Other, uint32_t character = 0) {
    InputEvent e{};
    e.type = type;
    e.key = key;
    e.character = character;
    InputQueue::Push(e);
}

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Install(); }
};

struct BackCase {
    const char* name;
    // All of these are queued before a single frame, in this order.
    std::vector<std::pair<InputEvent::Type, Key>> events;
    bool backPressed;
    // Counts presses, so unlike the flag above it can tell two presses in one frame from one.
    int raised;
};

using T = InputEvent::Type;

// A second KeyDown counts only after a KeyUp: down, down raises the event once, while down, up,
// down raises it twice. A KeyUp alone does nothing.
const BackCase kBackCases[] = {
    {"Escape", {{T::KeyDown, Key::Escape}, {T::KeyUp, Key::Escape}}, true, 1},
    {"DeviceBack", {{T::KeyDown, Key::Back}}, true, 1},
    {"HeldEscapeRepeatsNothing", {{T::KeyDown, Key::Escape}, {T::KeyDown, Key::Escape}}, true, 1},
    {"EscapeTwiceInAFrame",
     {{T::KeyDown, Key::Escape}, {T::KeyUp, Key::Escape}, {T::KeyDown, Key::Escape}},
     true,
     2},
    {"OtherKeys", {{T::KeyDown, Key::Enter}, {T::KeyDown, Key::F11}}, false, 0},
    {"ReleaseAlone", {{T::KeyUp, Key::Escape}}, false, 0},
};

// InputTest already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class BackKeyTest : public InputTest, public ::testing::WithParamInterface<BackCase> {};

TEST_P(BackKeyTest, MarksTheFrameAndRaisesTheEvent) {
    int raised = 0;
    Input::onBackPressed.Subscribe([&] { ++raised; });
    for (const auto& [type, key] : GetParam().events) {
        Push(type, key);
    }
    Frame();
    EXPECT_EQ(Input::backPressed(), GetParam().backPressed);
    EXPECT_EQ(raised, GetParam().raised);
    // A frame without new events must clear the flag, even where Escape was never released.
    Frame();
    EXPECT_FALSE(Input::backPressed());
}

INSTANTIATE_TEST_SUITE_P(Keys, BackKeyTest, ::testing::ValuesIn(kBackCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
    Push(T::KeyDown, Key::Other, 'p');
    Push(T::KeyDown, Key::Space);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    // Both presses are listed in the order they were pushed, and the one without a Key value of
    // its own is found by its character.
    ASSERT_EQ(Input::keysDown().size(), 2u);
    EXPECT_EQ(Input::keysDown()[0].character, static_cast<uint32_t>('p'));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    // No second KeyDown was pushed: the key counts as held from its press until the KeyUp below.
    EXPECT_TRUE(Input::GetKey(Key::Space));
    Push(T::KeyUp, Key::Space);
    Frame();
    EXPECT_FALSE(Input::GetKey(Key::Space));
}

// Losing the focus ends whatever is held: the pressed pointer gets a Cancel and the Space key
// counts as released, although neither was let go.
TEST_F(InputTest, FocusChangesAreReportedOnceAndPauseNothing) {
    std::vector<bool> changes;
    Input::onFocusChanged.Subscribe([&](bool focused) { changes.push_back(focused); });
    Push(T::KeyDown, Key::Space);
    Input::InjectPointerDown({10, 10});
    Frame();

    Input::InjectFocus(false);
    // Repeats the same value on purpose; it must add neither a second change nor a second Cancel.
    Input::InjectFocus(false);
    Frame();
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].phase, PointerEvent::Phase::Cancel);
    EXPECT_FALSE(Input::hasFocus());
    EXPECT_FALSE(Input::GetKey(Key::Space));
    Input::InjectPointerUp({10, 10});  // the release of the cancelled press
    Input::InjectFocus(true);
    Frame();

    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    // The late release belongs to a press that has already ended with a Cancel, so it must not
    // show up as an Up.
    EXPECT_TRUE(Input::pointerEvents().empty());
    EXPECT_TRUE(Input::hasFocus());
}

TEST_F(InputTest, MouseAndFingersMakeOnePointerStream) {
    Input::InjectPointerMove({5, 5});  // hovering: no event, but a position
    Input::InjectPointerDown({100, 100}, 7);
    Input::InjectPointerMove({110, 104}, 7);
    Input::InjectPointerDown({300, 300}, 8);
    Frame();

    const auto& events = Input::pointerEvents();
    // Down and Move of pointer 7 and Down of pointer 8. The hovering move before them adds no
    // event.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].phase, PointerEvent::Phase::Move);
    // The delta is the step since the pointer's previous position, 110 - 100 and 104 - 100, while
    // pressPosition stays where the press began.
    EXPECT_EQ(events[1].delta, (Vector2{10, 4}));
    EXPECT_EQ(events[1].pressPosition, (Vector2{100, 100}));
    // The pointer pressed first is the primary one, and pointer 8 takes over only once 7 is
    // released.
    EXPECT_EQ(Input::primaryPointerId(), 7);
    EXPECT_EQ(Input::pointerPosition(), (Vector2{110, 104}));

    Input::InjectPointerUp({110, 104}, 7);
    Frame();
    EXPECT_EQ(Input::primaryPointerId(), 8);
    Input::InjectPointerUp({300, 300}, 8);
    Frame();
    EXPECT_FALSE(Input::anyPointerDown());
}

TEST_F(InputTest, APressWhoseReleaseWasLostIsEndedByTheNextPress) {
    Input::InjectPointerDown({10, 10});
    Frame();
    // The same pointer goes down again without an Up in between. The missing Up is delivered
    // first, so listeners still see presses and releases in pairs.
    Input::InjectPointerDown({50, 50});
    Frame();

    const auto& events = Input::pointerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].phase, PointerEvent::Phase::Up);
    EXPECT_EQ(events[1].phase, PointerEvent::Phase::Down);
}

TEST_F(InputTest, AResizeOfTheSurfaceIsAnnouncedOnce) {
    auto renderer = std::make_shared<NullRenderer>(Vector2{800, 600});
    Renderer::SetCurrent(renderer);
    // Lets the input layer take in the starting size before the test subscribes, so that only the
    // later change is recorded.
    Frame();
    std::vector<Vector2> sizes;
    Screen::resized.Subscribe([&](int w, int h) { sizes.emplace_back(w, h); });

    renderer->SetScreenSize({1024, 768});
    Frame();
    // A second frame at the unchanged size must announce nothing more.
    Frame();

    EXPECT_EQ(sizes, (std::vector<Vector2>{{1024, 768}}));
    EXPECT_EQ(Screen::width(), 1024);
    EXPECT_EQ(Screen::height(), 768);
}

TEST_F(InputTest, QuitIsRememberedAndRaisedOnce) {
    int raised = 0;
    Input::onQuitRequested.Subscribe([&] { ++raised; });
    Push(T::Quit);
    // Both requests fall into the same frame and together raise one event.
    Push(T::Quit);
    Frame();
    EXPECT_TRUE(Input::quitRequested());
    EXPECT_EQ(raised, 1);
}

TEST_F(InputTest, ScrollIsSummedPerFrame) {
    InputEvent wheel{};
    wheel.type = T::Wheel;
    wheel.amount = {0, 1};
    InputQueue::Push(wheel);
    InputQueue::Push(wheel);
    Frame();
    // The two wheel events of the frame add up: 1 + 1 = 2.
    EXPECT_EQ(Input::scrollDelta(), (Vector2{0, 2}));
    Frame();
    EXPECT_EQ(Input::scrollDelta(), (Vector2{0, 0}));
}

}  // namespace
