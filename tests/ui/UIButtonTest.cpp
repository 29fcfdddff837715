// Button clicks: the sound plays and the button acts only while its control takes input.
#include "ui/UIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTestSupport.h"

using namespace canvastest;

namespace {

/// Counts the clicks that reach it, after the base has played its sound.
class CountingButton : public UIButton {
public:
    int actions = 0;

protected:
    // The base call plays the sound, so an override that left it out would still act but in
    // silence.
    void OnButtonClicked() override {
        UIButton::OnButtonClicked();
        ++actions;
    }
};

// Eighty zero samples at 8000 Hz on one channel make 10 milliseconds of silence.
std::shared_ptr<AudioClip> MakeClip(const std::string& name) {
    return AudioClip::Create(name, 8000, 1, std::vector<int16_t>(80, 0));
}

// The defaulted comparison lets whole lists be checked at once, order included. Volumes are
// compared exactly, which suits 0.5 and 1.0 because floats hold both without rounding.
struct Played {
    std::string clip;
    float volume;
    bool operator==(const Played&) const = default;
};

// When hasControl is false no Button is added, and controlInteractable is not read.
struct ClickCase {
    const char* name;
    bool hasControl;
    bool controlInteractable;
    bool groupInteractable;
    int expectedActions;
};

class UIButtonClickTest : public ::testing::TestWithParam<ClickCase> {
protected:
    void SetUp() override {
        UseScreen({800, 600});
        // The hooks are static and shared by all buttons. This one notes the clip name and volume
        // in the fixture instead of playing anything.
        UIButton::playClick = [this](const std::shared_ptr<AudioClip>& clip, float volume) {
            played.push_back({clip->name(), volume});
        };
        UIButton::defaultClip = [] { return MakeClip("ButtonClick"); };
    }
    std::vector<Played> played;
};

TEST_P(UIButtonClickTest, ActsAndSoundsOnlyWhenItsControlTakesInput) {
    const ClickCase& c = GetParam();
    Canvas& canvas = MakeCanvas("Menu");
    RectTransform& rect = MakeElement("PlayButton", canvas.transform(), {0, 0}, {200, 100});
    rect.gameObject().AddComponent<Image>();
    if (c.hasControl) {
        rect.gameObject().AddComponent<Button>().interactable = c.controlInteractable;
    }
    // The group sits on the canvas, above the button, so a control that is interactable itself can
    // still be blocked from higher up.
    canvas.gameObject().AddComponent<CanvasGroup>().interactable = c.groupInteractable;
    CountingButton& button = rect.gameObject().AddComponent<CountingButton>();
    // A volume other than the usual 1.0 shows that the button's own setting reaches the play hook.
    button.clipVolume = 0.5f;

    // The element is placed at offset zero, which is the middle of the 800 by 600 screen.
    Tap({400, 300});

    EXPECT_EQ(button.actions, c.expectedActions);
    // The list stays empty for a refused click, so a sound without an action fails as well.
    std::vector<Played> expected;
    if (c.expectedActions > 0) {
        expected.push_back({"ButtonClick", 0.5f});
    }
    EXPECT_EQ(played, expected);
}

const ClickCase kClickCases[] = {
    {"InteractableControl", true, true, true, 1},
    {"NoControl", false, false, true, 1},
    {"NonInteractableControl", true, false, true, 0},
    {"ControlUnderANonInteractableGroup", true, true, false, 0},
};

INSTANTIATE_TEST_SUITE_P(Controls, UIButtonClickTest, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIButtonClickTest, TheDefaultClipIsTakenOnceAndKept) {
    int lookUps = 0;
    // Replaces the hook from SetUp with one that counts its calls, while the play hook stays as it
    // was.
    UIButton::defaultClip = [&lookUps] {
        ++lookUps;
        return MakeClip("ButtonClick");
    };
    Canvas& canvas = MakeCanvas("Menu");
    Button& control = MakeButton("PlayButton", canvas.transform(), {0, 0}, {200, 100});
    CountingButton& own = control.gameObject().AddComponent<CountingButton>();
    Button& other = MakeButton("QuitButton", canvas.transform(), {300, 0}, {100, 100});
    // This button has a clip of its own, so its tap must not ask for the default one.
    other.gameObject().AddComponent<CountingButton>().clip = MakeClip("Quit");

    Tap({400, 300});
    Tap({400, 300});
    // The button's offset of 300 from the middle puts it at 400 + 300 = 700.
    Tap({700, 300});

    EXPECT_EQ(lookUps, 1);
    // The clip that was looked up is stored in the button's own field, which is why the second tap
    // needs no further look-up.
    ASSERT_TRUE(own.clip);
    EXPECT_EQ(own.clip->name(), "ButtonClick");
    EXPECT_EQ(played,
              (std::vector<Played>{{"ButtonClick", 1.0f}, {"ButtonClick", 1.0f}, {"Quit", 1.0f}}));
}

// This is a plain TEST, so the fixture's SetUp does not run and installs no hooks. The click must
// count all the same, and the clip stays empty because nothing supplies a default.
TEST(UIButtonSilentTest, WithoutTheSoundHooksAClickStillActs) {
    UseScreen({800, 600});
    Canvas& canvas = MakeCanvas("Menu");
    Button& control = MakeButton("PlayButton", canvas.transform(), {0, 0}, {200, 100});
    CountingButton& button = control.gameObject().AddComponent<CountingButton>();

    Tap({400, 300});

    EXPECT_EQ(button.actions, 1);
    EXPECT_FALSE(button.clip);
}

}  // namespace
