// The settings window as the game lays it out: every control reachable by name, wired to the
// mixer and the store, stored values applied before the window is ever opened.
#include "scenes/main/SettingsWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "audio/MuteButton.h"
#include "audio/SettingsUI.h"
#include "audio/VolumeControl.h"
#include "persistence/SettingsManager.h"
#include "platform/audio/AudioTestSupport.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Rect.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/main/UiKit.h"
#include "ui/ComfortSettings.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/UIManager.h"

namespace {

// Builds the settings window in a new scene, works it by element name through simulated clicks and
// keys, and checks that the control, the live setting (mixer or ComfortSettings) and the
// preference store agree. The fixture shares its store with PlayerPrefs, so a test can plant
// values before Build and read what was written afterwards. The usual order is plant, Build, run
// frames, Open, then act. The parameterised fixtures derived from it run the same steps for stored
// comfort values and for window shapes.
class SettingsWindowTest : public audio_test::NullAudioTest {
protected:
    // The store goes in before any test calls Build, so the window's controls load from it and
    // write to it.
    void SetUp() override {
        NullAudioTest::SetUp();
        canvastest::UseScreen({1280, 720});
        PlayerPrefs::SetStore(store);
    }

    // Leaves the window built but hidden. Values to be picked up at start must be in the store
    // before this call.
    void Build() {
        Scene& scene = SceneManager::CreateScene("Main");
        GameObject::Create("UIManager", scene).AddComponent<UIManager>();
        SettingsManager::Init();
        window = BuildSettingsWindow(kit::ScreenCanvas("SettingsWindow", scene).transform());
    }
    // Needs Build first, since it passes the window made there to the UIManager; the frame lets
    // the opening take effect before anything is clicked.
    void Open() {
        UIManager::ShowUI(window);
        canvastest::Frame();
    }
    // ASSERT_TRUE returns only from this helper, so after a click that finds no target the calling
    // test still carries on with its next line.
    static void Click(const char* name) {
        std::string error;
        ASSERT_TRUE(UiAutomation::Click(name, error)) << error;
        canvastest::Frame();
    }
    // The name must belong to an element that carries a T itself; a component on a child is not
    // looked for.
    template <class T>
    static T& Control(const char* name) {
        RectTransform* element = UiAutomation::FindElement(name);
        EXPECT_NE(element, nullptr) << name;
        return *element->gameObject().GetComponent<T>();
    }
    float Decibels(const char* parameter) const {
        // Starts at a level that no check expects, so a parameter the mixer does not fill in shows
        // up as a mismatch and not as a plausible volume.
        float value = 1000;
        system->mixer()->GetFloat(parameter, value);
        return value;
    }

    // Held by the fixture as well as by PlayerPrefs, so tests can look directly at stored values
    // and at whether changes are still unsaved.
    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
    Ref<SettingsUI> window;
};

TEST_F(SettingsWindowTest, StartsHiddenAndOffersEveryControlByNameWhenOpened) {
    Build();
    ASSERT_TRUE(window);
    EXPECT_EQ(SettingsUI::Instance, window);
    EXPECT_FALSE(window->isShown());
    EXPECT_EQ(window->settingsControls.size(), 7u);
    Open();
    std::vector<std::string> names = UiAutomation::InteractableNames();
    for (const char* name :
         {kSettingsCloseButton, kMusicVolumeSlider, kMusicMuteButton, kSfxVolumeSlider,
          kSfxMuteButton, "ReducedMotionToggle", "HighContrastOutlineToggle", "TextSize100",
          "TextSize125", "TextSize150"}) {
        // Exactly one: zero means the control cannot be reached, and two would make a click by
        // name ambiguous.
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    }
}

TEST_F(SettingsWindowTest, StoredValuesApplyBeforeTheWindowIsOpened) {
    // These keys are the control's element name followed by "_value", so renaming an element in
    // the window would lose the player's stored choice.
    store->SetFloat("SfxVolumeSlider_value", 0.25f);
    store->SetFloat("MusicMuteButton_value", MuteButton::kMutedValue);
    Build();
    audio_test::RunFrames(2);
    EXPECT_FALSE(window->isShown());
    // A linear slider value becomes decibels as 20 × log10(value), so 0.25 gives about -12.04 dB.
    EXPECT_NEAR(Decibels("SFXVolume"), 20 * std::log10(0.25f), 1e-4);
    EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
    Open();
    EXPECT_EQ(Control<Slider>(kSfxVolumeSlider).value(), 0.25f);
    // The label names what a click will do, not the current state, so the muted button reads
    // "Unmute".
    EXPECT_EQ(Control<MuteButton>(kMusicMuteButton).label->text, "Unmute");
    EXPECT_EQ(Control<MuteButton>(kSfxMuteButton).label->text, "Mute");
}

TEST_F(SettingsWindowTest, ClicksMuteMoveAndCloseThroughThePointer) {
    Build();
    audio_test::RunFrames(2);
    Open();
    Click(kMusicMuteButton);
    EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
    EXPECT_EQ(store->GetFloat("MusicMuteButton_value"), MuteButton::kMutedValue);
    EXPECT_EQ(Control<MuteButton>(kMusicMuteButton).label->text, "Unmute");

    // A tap in the middle of the effects slider sets about half and stores exactly that.
    Click(kSfxVolumeSlider);
    // The expected value is only near 0.5 because the click lands on a pixel; the store is then
    // compared with the slider's actual value, which must match exactly.
    float value = Control<Slider>(kSfxVolumeSlider).value();
    EXPECT_NEAR(value, 0.5f, 0.05f);
    EXPECT_EQ(store->GetFloat("SfxVolumeSlider_value"), value);
    EXPECT_NEAR(Decibels("SFXVolume"), 20 * std::log10(value), 1e-4);
    // No test code called Save, so the control itself must have saved the change by now.
    EXPECT_FALSE(store->HasUnsavedChanges());

    Click(kSettingsCloseButton);
    EXPECT_FALSE(window->isShown());
}

// The first two floats are raw stored values, possibly out of range; the last two fields are what
// the game must make of them. The name becomes the test's suffix.
struct StoredComfortCase {
    const char* name;
    float reducedMotion;
    float textSize;
    bool expectReduced;
    int expectPercent;
};

class StoredComfort : public SettingsWindowTest,
                      public ::testing::WithParamInterface<StoredComfortCase> {};

TEST_P(StoredComfort, AppliesAtStartAsTheNearestChoice) {
    store->SetFloat("ReducedMotion_value", GetParam().reducedMotion);
    store->SetFloat("TextSize_value", GetParam().textSize);
    // Saving here clears the planted changes, so the unsaved check at the end of the test can only
    // see writes made while applying.
    ASSERT_TRUE(store->Save());
    Build();
    audio_test::RunFrames(2);
    EXPECT_EQ(ComfortSettings::reducedMotion(), GetParam().expectReduced);
    EXPECT_EQ(ComfortSettings::textSizePercent(), GetParam().expectPercent);
    // The percentage reaches all text through this one shared factor: 125 becomes 1.25.
    EXPECT_FLOAT_EQ(Text::sizeScale, static_cast<float>(GetParam().expectPercent) / 100);
    EXPECT_FALSE(ComfortSettings::highContrastOutline()) << "never stored: off";
    EXPECT_FALSE(store->HasUnsavedChanges()) << "applying writes nothing";
}

// 131 is 6 away from 125 and 19 from 150, so it becomes 125; 900 ends at the largest choice, and a
// motion value of 7 counts as on. NaN has no nearest choice and falls back to motion effects on
// and 100 %.
INSTANTIATE_TEST_SUITE_P(Values, StoredComfort,
                         ::testing::Values(StoredComfortCase{"Chosen", 1, 150, true, 150},
                                           StoredComfortCase{"Off", 0, 100, false, 100},
                                           StoredComfortCase{"BetweenSizes", 1, 131, true, 125},
                                           StoredComfortCase{"OutOfRange", 7, 900, true, 150},
                                           StoredComfortCase{"NotANumber", std::nanf(""),
                                                             std::nanf(""), false, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsWindowTest, ComfortTogglesApplyAndStoreTheirChoice) {
    Build();
    audio_test::RunFrames(2);
    EXPECT_FALSE(ComfortSettings::reducedMotion());
    EXPECT_EQ(ComfortSettings::textSizePercent(), 100);
    Open();
    // Each toggle has to change the live setting and store 1 or 0 on the same click; the second
    // click on this one, further down, proves the way back.
    Click("ReducedMotionToggle");
    EXPECT_TRUE(ComfortSettings::reducedMotion());
    EXPECT_EQ(store->GetFloat("ReducedMotion_value"), 1.0f);
    Click("HighContrastOutlineToggle");
    EXPECT_TRUE(ComfortSettings::highContrastOutline());
    EXPECT_EQ(store->GetFloat("HighContrastOutline_value"), 1.0f);
    Click("TextSize150");
    EXPECT_EQ(ComfortSettings::textSizePercent(), 150);
    EXPECT_EQ(store->GetFloat("TextSize_value"), 150.0f);
    // Taking the chosen size again keeps it.
    Click("TextSize150");
    EXPECT_EQ(ComfortSettings::textSizePercent(), 150);
    Click("TextSize100");
    EXPECT_EQ(store->GetFloat("TextSize_value"), 100.0f);
    EXPECT_FLOAT_EQ(Text::sizeScale, 1.0f);
    Click("ReducedMotionToggle");
    EXPECT_FALSE(ComfortSettings::reducedMotion());
    EXPECT_EQ(store->GetFloat("ReducedMotion_value"), 0.0f);
    // Holds after the whole series of clicks, so no choice is left waiting for a later save.
    EXPECT_FALSE(store->HasUnsavedChanges());
}

// Window size in pixels and the text size, which the test sets through ComfortSettings and not
// through the store.
struct SettingsLayoutCase {
    Vector2 window;
    int textPercent;
};

class SettingsLayout : public SettingsWindowTest,
                       public ::testing::WithParamInterface<SettingsLayoutCase> {};

// Strict comparisons let rows touch: one ending at y = 50 and the next starting there do not
// overlap.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// Half a pixel of slack on each side absorbs rounding: an edge 0.4 outside passes, one 0.6 outside
// fails.
bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
           inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// Every row of the window stands clear of the others, and every control and caption lies
// inside the panel (and so inside the window), at every window shape and text size.
TEST_P(SettingsLayout, RowsStandApartAndEverythingStaysInsideThePanel) {
    const Vector2 window = GetParam().window;
    // Replaces the 1280 × 720 screen from SetUp, and must come before Build so that the window is
    // laid out for this shape.
    canvastest::UseScreen(window);
    Build();
    audio_test::RunFrames(2);
    ComfortSettings::SetTextSizePercent(GetParam().textPercent);
    Open();
    audio_test::RunFrames(60);  // past the window's pop-in
    auto rectOf = [](const char* name) {
        GameObject* object = SceneManager::Find(name);
        EXPECT_NE(object, nullptr) << name;
        return object != nullptr ? RectTransform::Of(*object).WindowRect() : Rect{};
    };
    const Rect screen{0, 0, window.x, window.y};
    // The panel, its close button and its title are held only to the screen; the rows below are
    // held to the narrower limit of the panel's body.
    EXPECT_TRUE(Inside(rectOf("SettingsPanel"), screen));
    EXPECT_TRUE(Inside(rectOf(kSettingsCloseButton), screen));
    EXPECT_TRUE(Inside(rectOf("SettingsPanel Title"), screen));
    const Rect panel = rectOf("SettingsPanel Body");
    const char* rows[] = {
        "MusicRow",          "SfxRow",          kFocusPauseToggle, kReducedMotionToggle,
        kHighContrastToggle, "TextSizeCaption", kTextSizeChoice};
    std::vector<Rect> rowRects;
    for (const char* row : rows) {
        rowRects.push_back(rectOf(row));
        EXPECT_TRUE(Inside(rowRects.back(), panel)) << row;
    }
    // Starting j at i + 1 compares each pair once and never a row with itself: seven rows make 21
    // pairs.
    for (size_t i = 0; i < rowRects.size(); ++i) {
        for (size_t j = i + 1; j < rowRects.size(); ++j) {
            EXPECT_FALSE(Overlap(rowRects[i], rowRects[j])) << rows[i] << " covers " << rows[j];
        }
    }
    GameObject* root = SceneManager::Find("SettingsPanel Body");
    ASSERT_NE(root, nullptr);
    for (Text* text : root->GetComponentsInChildren<Text>()) {
        const Rect box = text->rectTransform().WindowRect();
        EXPECT_TRUE(Inside(box, panel)) << text->name();
        // Only single-line text is judged by its width; wrapping text breaks into further lines
        // instead of running out sideways.
        if (!text->wrap && !text->text.empty()) {
            EXPECT_LE(text->PreferredSize().x, text->rectTransform().rect().width + 1)
                << text->name() << " runs out of its box";
        }
        // The larger text size is drawn in full, not shrunk back to an authored box.
        EXPECT_NEAR(text->DrawnFontSize(), text->fontSize * GetParam().textPercent / 100.0f, 0.05f)
            << text->name() << " is not drawn at the text size";
    }
}

// The narrowest window and a wide, low one are repeated at 150 %, where larger text presses on the
// width and on the height.
INSTANTIATE_TEST_SUITE_P(
    Windows, SettingsLayout,
    ::testing::Values(SettingsLayoutCase{{500, 900}, 100}, SettingsLayoutCase{{720, 1280}, 100},
                      SettingsLayoutCase{{1280, 720}, 100}, SettingsLayoutCase{{1920, 1080}, 100},
                      SettingsLayoutCase{{500, 900}, 150}, SettingsLayoutCase{{1280, 720}, 150}));

// The keyboard reaches every control in order, works it as the pointer does, and draws its
// ring in the high-contrast look once that is chosen.
TEST_F(SettingsWindowTest, TheKeyboardFocusWalksAndWorksEveryControl) {
    Build();
    KeyboardShortcuts& keys =
        GameObject::Create("KeyboardShortcuts").AddComponent<KeyboardShortcuts>();
    // Two different sprites are assigned so that the end of the test can tell from the ring's
    // image which look is in use.
    keys.focusRing = kit::UISprite("focus_ring");
    keys.focusRingHighContrast = kit::UISprite("focus_ring_contrast");
    audio_test::RunFrames(2);
    Open();
    // Space also carries its character, as a typed key would. The frames let the key's effects
    // arrive before the next check.
    auto press = [](Key key, bool shift = false) {
        Input::InjectKey(key, key == Key::Space ? ' ' : 0, false, shift);
        canvastest::Frame();
        canvastest::Frame();
    };
    // Gives an empty string when nothing has the focus, so a lost focus shows up as a plain
    // mismatch in the comparisons.
    auto focused = [&keys] {
        return keys.focusedControl() != nullptr ? keys.focusedControl()->name() : std::string();
    };
    const std::vector<std::string> order{kMusicVolumeSlider,
                                         kMusicMuteButton,
                                         kSfxVolumeSlider,
                                         kSfxMuteButton,
                                         kFocusPauseToggle,
                                         "ReducedMotionToggle",
                                         "HighContrastOutlineToggle",
                                         "TextSize100",
                                         "TextSize125",
                                         "TextSize150",
                                         kSettingsCloseButton};
    std::vector<std::string> walked;
    // The <= presses Tab once more than there are controls: 12 presses for 11 names, the last
    // proving that the focus wraps round to the first.
    for (size_t i = 0; i <= order.size(); ++i) {
        press(Key::Tab);
        walked.push_back(focused());
    }
    std::vector<std::string> expected = order;
    expected.push_back(order.front());
    EXPECT_EQ(walked, expected);

    // Left and Right move a focused slider a tenth of its range, stored like a drag.
    Slider& music = Control<Slider>(kMusicVolumeSlider);
    // The wrap has left the focus on the music slider, so the next key acts on it. With a range of
    // 0 to 1, a value of 1 would drop to 0.9.
    const float before = music.value();
    press(Key::Left);
    EXPECT_NEAR(music.value(), before - (music.maxValue() - music.minValue()) / 10, 1e-5);
    EXPECT_EQ(store->GetFloat("MusicVolumeSlider_value"), music.value());
    // The arrow must change the value without moving the focus, since the next Tab counts on
    // starting from this slider.
    EXPECT_EQ(focused(), kMusicVolumeSlider);

    press(Key::Tab);
    press(Key::Enter);
    EXPECT_EQ(store->GetFloat("MusicMuteButton_value"), MuteButton::kMutedValue);

    // Ends because the walk above showed that Tab reaches this toggle on every round.
    while (focused() != "HighContrastOutlineToggle") {
        press(Key::Tab);
    }
    // Space flips the toggle, so it has to be off beforehand for the check after it to mean that
    // it was switched on.
    ASSERT_FALSE(ComfortSettings::highContrastOutline());
    press(Key::Space);
    EXPECT_TRUE(ComfortSettings::highContrastOutline());
    Image* ring = nullptr;
    // The ring is looked up by object name among the window's own children, so it has to be
    // attached under the window while a control there has the focus.
    for (Image* image : window->gameObject().GetComponentsInChildren<Image>()) {
        if (image->gameObject().name() == "KeyboardFocusRing") {
            ring = image;
        }
    }
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->sprite, kit::UISprite("focus_ring_contrast"));

    press(Key::Escape);
    EXPECT_FALSE(window->isShown());
}

}  // namespace
