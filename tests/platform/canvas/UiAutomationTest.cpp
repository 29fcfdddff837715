// The driver's view: live controls by name, and clicks by name through the pointer pipeline.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CanvasTestSupport.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Slider.h"
#include "platform/canvas/Toggle.h"
#include "platform/canvas/UiAutomation.h"

using namespace canvastest;

namespace {

// The fixture is one 800 by 600 screen with a canvas of five named controls. Three of them are
// active and interactable; "Locked" is switched off for input and "Hidden" is inactive. Tests that
// count names therefore start from three.
class UiAutomationTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseScreen({800, 600});
        menu = &MakeCanvas("Menu", 0);
        play = &MakeButton("PlayButton", menu->transform(), {0, 100}, {200, 60});
        RectTransform& sound = MakeElement("SoundToggle", menu->transform(), {0, 0}, {60, 60});
        sound.gameObject().AddComponent<Image>();
        sound.gameObject().AddComponent<Toggle>();
        RectTransform& zoom = MakeElement("ZoomSlider", menu->transform(), {0, -100}, {200, 20});
        zoom.gameObject().AddComponent<Image>();
        zoom.gameObject().AddComponent<Slider>();
        MakeButton("Locked", menu->transform(), {250, 0}, {60, 60}).interactable = false;
        MakeButton("Hidden", menu->transform(), {-250, 0}, {60, 60}).gameObject().SetActive(false);
    }
    Canvas* menu = nullptr;
    Button* play = nullptr;
};

TEST_F(UiAutomationTest, ListsTheActiveInteractableControlsBackToFront) {
    // The three canvases are created in the order Menu, Dialog, Under, but the list follows their
    // sorting orders 0, 5 and -1. BackButton therefore comes first and OkButton last, with the
    // Menu controls between them in the order they were made.
    Canvas& dialog = MakeCanvas("Dialog", 5);
    MakeButton("OkButton", dialog.transform(), {0, 0}, {100, 40});
    Canvas& under = MakeCanvas("Under", -1);
    MakeButton("BackButton", under.transform(), {0, 0}, {100, 40});

    EXPECT_EQ(UiAutomation::InteractableNames(),
              (std::vector<std::string>{"BackButton", "PlayButton", "SoundToggle", "ZoomSlider",
                                        "OkButton"}));
}

TEST_F(UiAutomationTest, ControlsUnderANonInteractableOrNonBlockingGroupAreNotListed) {
    Canvas& shop = MakeCanvas("Shop", 1);
    GameObject& panel = MakeElement("Panel", shop.transform(), {0, 0}, {10, 10}).gameObject();
    MakeButton("BuyButton", panel.transform(), {0, 0}, {10, 10});
    // The group sits on the panel, not on the button, so the button can only drop out of the list
    // by taking the state of its parent into account.
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.interactable = false;
    // Three is the fixture's own count, so BuyButton is missing. It comes back as the fourth name
    // only when both flags are true.
    EXPECT_EQ(UiAutomation::InteractableNames().size(), 3u);
    group.interactable = true;
    group.blocksRaycasts = false;
    EXPECT_EQ(UiAutomation::InteractableNames().size(), 3u);
    group.blocksRaycasts = true;
    EXPECT_EQ(UiAutomation::InteractableNames().size(), 4u);
}

TEST_F(UiAutomationTest, ClickByNamePressesTheCentreThroughThePointerPipeline) {
    int clicks = 0;
    play->onClick.Subscribe([&] { ++clicks; });
    std::string error;

    ASSERT_TRUE(UiAutomation::Click("PlayButton", error)) << error;
    EXPECT_EQ(clicks, 0);  // routed in the next frame, like a real press
    Frame();

    EXPECT_EQ(clicks, 1);
}

TEST_F(UiAutomationTest, TheCentreOfANamedElementIsInWindowPixels) {
    // The button sits at (0, 100) from the middle of the screen with y pointing up, while window
    // pixels count y downwards: x is 400 + 0 and y is 300 - 100, which gives (400, 200).
    EXPECT_EQ(UiAutomation::CentreOf("PlayButton"), (Vector2{400, 200}));
    EXPECT_EQ(UiAutomation::CentreOf("Hidden"), std::nullopt);
}

TEST_F(UiAutomationTest, ClickByNameHitsWhateverCoversTheElement) {
    int clicks = 0;
    play->onClick.Subscribe([&] { ++clicks; });
    Canvas& cover = MakeCanvas("Cover", 9);
    // The image fills the whole screen on a canvas of order 9, above the menu's 0, so the press at
    // (400, 200) meets it before the button.
    MakeElement("Blocker", cover.transform(), {0, 0}, {800, 600})
        .gameObject()
        .AddComponent<Image>();
    std::string error;

    // Click still succeeds here: it reports that the element was found and pressed at its centre,
    // not that the element received the press.
    ASSERT_TRUE(UiAutomation::Click("PlayButton", error));
    Frame();

    EXPECT_EQ(clicks, 0);
}

struct MissCase {
    const char* name;
    const char* element;
    // Compared as a whole, so a change of wording in the driver's messages has to be made here as
    // well.
    const char* error;
};

const MissCase kMissCases[] = {
    {"Unknown", "Nothing", "no active interface element named 'Nothing'"},
    {"Inactive", "Hidden", "no active interface element named 'Hidden'"},
    {"OffScreen", "Far", "interface element 'Far' is outside the window"},
};

// The fixture base supplies "Hidden" and the menu; WithParamInterface adds the parameter without
// bringing in a second Test base.
class UiAutomationMissTest : public UiAutomationTest,
                             public ::testing::WithParamInterface<MissCase> {};

TEST_P(UiAutomationMissTest, FailsWithAOneLineReason) {
    // Its centre is at x = 400 + 2000 = 2400, well past the 800 pixel width. It exists in each
    // case, though only "OffScreen" asks for it.
    MakeButton("Far", menu->transform(), {2000, 0}, {10, 10});
    std::string error;

    EXPECT_FALSE(UiAutomation::Click(GetParam().element, error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Misses, UiAutomationMissTest, ::testing::ValuesIn(kMissCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
