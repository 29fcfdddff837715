// The keyboard focus on the windows of choices: Tab and the arrows move it through the
// controls in order and wrap, Enter and Space press the focused one, and the ring shows only
// from the first key until the pointer is used again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/Image.h"
#include "platform/canvas/Selectable.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "scenes/main/UiKit.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/menu/GameOptionsWindow.h"
#include "ui/menu/MenuTestSupport.h"
#include "ui/menu/StartGameButton.h"

namespace {

using menutest::State;

// Each test starts with the options window already open and no control focused, because the window
// was opened by clicks and not by keys.
class WindowKeyboardFocusTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        shortcuts = &GameObject::Create("KeyboardShortcuts").AddComponent<KeyboardShortcuts>();
        shortcuts->focusRing = kit::UISprite("focus_ring");
        shortcuts->focusRingHighContrast = kit::UISprite("focus_ring_contrast");
        // A small probe game starts when Play is pressed.
        auto type = Mode(3);
        type->gameClassName = "ProbeGame";
        // The probe game has to be on the button before the clicks, since pressing
        // StartGame_Standard is what brings up the options window for the button's game type.
        Find<StartGameButton>("StartGame_Standard")->gameType = type;
        Click("PlayButton");
        Click("StartGame_Standard");
        ASSERT_TRUE(Shown(GameOptionsWindow::Instance));
    }

    // Space is sent with its character as well as its key, other keys with character 0. Two frames
    // then run, so the key has been handled and the ring has settled before a test looks at them.
    static void Press(Key key, bool shift = false) {
        Input::InjectKey(key, key == Key::Space ? ' ' : 0, false, shift);
        blocktest::Frames(2);
    }

    // An empty name stands for no focus, so a test can compare one string in either case.
    std::string Focused() const {
        Selectable* control = shortcuts->focusedControl();
        return control != nullptr ? control->name() : std::string();
    }

    /// The ring's object when it is shown, else null.
    static GameObject* ShownRing() {
        // Looks only inside the options window and compares with the ordinary ring sprite, so a
        // ring drawn elsewhere or with the high contrast sprite counts as not shown.
        for (Image* image :
             GameOptionsWindow::Instance->gameObject().GetComponentsInChildren<Image>()) {
            if (image->sprite == kit::UISprite("focus_ring")) {
                return &image->gameObject();
            }
        }
        return nullptr;
    }

    KeyboardShortcuts* shortcuts = nullptr;
};

TEST_F(WindowKeyboardFocusTest, TabWalksTheControlsInOrderAndWrapsBothWays) {
    EXPECT_EQ(Focused(), "");
    EXPECT_EQ(ShownRing(), nullptr) << "no ring before a key";

    const std::vector<std::string> order{"OptionsCubeToggle", "OptionsSphereToggle",
                                         "OptionsFixedToggle", "OptionsCancelButton",
                                         "OptionsPlayButton"};
    std::vector<std::string> walked;
    // Runs once more than there are controls: five Tabs reach the Play button and the sixth must
    // land on the first toggle again.
    for (size_t i = 0; i <= order.size(); ++i) {
        Press(Key::Tab);
        walked.push_back(Focused());
    }
    std::vector<std::string> expected = order;
    expected.push_back(order.front());
    EXPECT_EQ(walked, expected);

    // The focus stands on the first control here, so one step back must reach the last. Up then
    // goes to Cancel, Down returns to Play, and Right wraps from Play to the first.
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), order.back()) << "Shift+Tab wraps back to the last";
    Press(Key::Up);
    EXPECT_EQ(Focused(), "OptionsCancelButton");
    Press(Key::Down);
    Press(Key::Right);
    EXPECT_EQ(Focused(), order.front());

    GameObject* ring = ShownRing();
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->transform().parent()->gameObject().name(), order.front());
    EXPECT_TRUE(GameOptionsWindow::Instance->isShown()) << "moving presses nothing";
}

TEST_F(WindowKeyboardFocusTest, SpaceAndEnterPressTheFocusedControl) {
    Toggle& fixed = *GameOptionsWindow::Instance->fixedToggle;
    ASSERT_FALSE(fixed.isOn());
    // Three Tabs from no focus pass the cube and sphere toggles and stop on the fixed one.
    for (int i = 0; i < 3; ++i) {
        Press(Key::Tab);
    }
    ASSERT_EQ(Focused(), "OptionsFixedToggle");
    Press(Key::Space);
    EXPECT_TRUE(fixed.isOn());
    Press(Key::Enter);
    EXPECT_FALSE(fixed.isOn()) << "Enter presses the toggle instead of starting the game";
    EXPECT_TRUE(GameOptionsWindow::Instance->isShown());

    Press(Key::Tab);
    ASSERT_EQ(Focused(), "OptionsCancelButton");
    Press(Key::Enter);
    EXPECT_FALSE(Shown(GameOptionsWindow::Instance));
    // Cancel and Play both close the window, so the count of created games is what tells them
    // apart.
    EXPECT_EQ(gamesCreated, 0) << "Cancel was pressed, not Play";
}

TEST_F(WindowKeyboardFocusTest, ThePointerHidesTheRingAndEnterIsYesAgain) {
    Press(Key::Tab);
    // The ring must be seen first, or its absence after the click would prove nothing.
    ASSERT_NE(ShownRing(), nullptr);

    Click("OptionsSphereToggle");
    EXPECT_EQ(ShownRing(), nullptr);
    EXPECT_EQ(Focused(), "");
    // The click that clears the focus must still do its own work on the toggle.
    EXPECT_TRUE(GameOptionsWindow::Instance->isSphere());

    // Without a focus, Enter is the window's yes (Play), as before.
    Press(Key::Enter);
    Wait(1);
    EXPECT_FALSE(Shown(GameOptionsWindow::Instance));
    EXPECT_EQ(gamesCreated, 1);
}

}  // namespace
