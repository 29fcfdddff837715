// The compendium's page and its info window at every window shape the game is played in:
// nothing off the screen, no two parts on top of each other, every text within its box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collection/CollectableInfoUIWindow.h"
#include "collection/CollectionScreensTestSupport.h"
#include "collection/CompendiumUI.h"
#include "collection/QualityBanner.h"
#include "collection/ShowCompendiumButton.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/input/Screen.h"

namespace {

namespace cs = collection_screens;

// One window size and the name that its test instance carries.
struct Shape {
    const char* name;
    Vector2 size;
};

// A little give for rounding where two parts only touch.
constexpr float kTouch = 0.5f;

// Two rectangles overlap when they cross on both axes by more than kTouch. If one ends at 100 and
// the other starts at 99.6, they count as apart, since 99.6 is not below 99.5; a start at 99 would
// count as crossing on that axis.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() - kTouch && b.xMin() < a.xMax() - kTouch &&
           a.yMin() < b.yMax() - kTouch && b.yMin() < a.yMax() - kTouch;
}

// Runs each layout test once per window shape, starting from an open compendium page. Elements are
// looked up by name; position checks use their rectangles in the window, and text checks compare
// the preferred size with the element's own rectangle.
class CompendiumLayoutTest : public collectionscreenstest::ScreensFixture,
                             public ::testing::WithParamInterface<Shape> {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // The screens were built at 1280 by 720 and are resized only now, so the tests also cover
        // an existing layout adapting to a new window. The frame after it lets the layout follow.
        canvastest::UseScreen(GetParam().size);
        Frame();
        GameObject::Create("Menu Button").AddComponent<ShowCompendiumButton>().ButtonClicked();
        // Half a second is 30 frames, which leaves time for the page to open. If the state is
        // still wrong, the fatal check below keeps the test body from running.
        Frames(0.5);
        ASSERT_EQ(UIManager::GetState(), UIManager::State::compendium);
    }

    static Rect WindowRectOf(const std::string& name) {
        RectTransform* rect = UiAutomation::FindElement(name);
        // A missing element is reported without stopping, so one run can name all that are
        // missing. The empty rectangle returned then avoids a null access.
        EXPECT_NE(rect, nullptr) << name;
        return rect != nullptr ? rect->WindowRect() : Rect{};
    }

    // Every named part lies inside the window and clear of every other.
    static void ExpectApartAndOnScreen(const std::vector<std::string>& names) {
        const Vector2 screen = GetParam().size;
        std::vector<Rect> rects;
        for (const std::string& name : names) {
            Rect r = WindowRectOf(name);
            EXPECT_GE(r.xMin(), -kTouch) << name;
            EXPECT_GE(r.yMin(), -kTouch) << name;
            EXPECT_LE(r.xMax(), screen.x + kTouch) << name;
            EXPECT_LE(r.yMax(), screen.y + kTouch) << name;
            rects.push_back(r);
        }
        for (size_t i = 0; i < rects.size(); ++i) {
            // Starting at i + 1 visits each pair once and never compares a part with itself.
            for (size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(rects[i], rects[j])) << names[i] << " overlaps " << names[j];
            }
        }
    }

    // A one-line text is no wider than its box.
    static void ExpectFits(const std::string& name) {
        RectTransform* rect = UiAutomation::FindElement(name);
        // A fatal check here leaves only this helper; the calling test goes on with its next text.
        ASSERT_NE(rect, nullptr) << name;
        Text* text = rect->gameObject().GetComponent<Text>();
        ASSERT_NE(text, nullptr) << name;
        EXPECT_LE(text->PreferredSize().x, rect->rect().width + kTouch)
            << name << " \"" << text->text << "\"";
    }

    static std::vector<std::string> Slots() {
        std::vector<std::string> names;
        for (int i = 0; i < cs::kSlotCount; ++i) {
            names.push_back(cs::kSlotPrefix + std::to_string(i));
        }
        return names;
    }
};

TEST_P(CompendiumLayoutTest, TheLockedPageKeepsEveryPartApartAndOnScreen) {
    CompendiumUI::Instance->currentFamilyIndex = 2;  // the locked family
    // Setting the index does not go through the page buttons, so a page change of 0 steps is used
    // to show the chosen family.
    CompendiumUI::Instance->ChangePage(0);
    Frames(0.1);
    // Makes sure that the locked page is really showing before its layout is measured.
    ASSERT_TRUE(CompendiumUI::Instance->lockedMessage->activeSelf());
    std::vector<std::string> names = {
        "FamilyIcon",        "FamilyName",          "QualityBanner_Common", "QualityText",
        "CompendiumCoins",   "CompendiumFragments", cs::kCloseButton,       cs::kPreviousPageButton,
        cs::kNextPageButton, "FamilyCount",         "TotalCount",           "LockedBox"};
    // The slots join the same list as the locked box, so the message may not cover any of them.
    for (const std::string& slot : Slots()) {
        names.push_back(slot);
    }
    ExpectApartAndOnScreen(names);
    for (const char* text :
         {"FamilyName", "QualityText", "TotalCount", "FamilyCount Caption", "FamilyCount Value",
          "CompendiumCoins Text", "CompendiumFragments Text"}) {
        ExpectFits(text);
    }
    // The message's lines stay inside their box.
    RectTransform* lockedText = UiAutomation::FindElement("LockedText");
    ASSERT_NE(lockedText, nullptr);
    Text* message = lockedText->gameObject().GetComponent<Text>();
    ASSERT_NE(message, nullptr);
    // This text may run over several lines, so its height is what can outgrow the box, not its
    // width.
    EXPECT_LE(message->PreferredSize().y, lockedText->rect().height + kTouch);
}

TEST_P(CompendiumLayoutTest, TheInfoWindowKeepsPictureRowsAndButtonsApart) {
    std::string error;
    ASSERT_TRUE(UiAutomation::Click(cs::kSlotPrefix + std::string("0"), error)) << error;
    // The window gets 30 frames to open, so that its parts are measured at rest.
    Frames(0.5);
    ASSERT_TRUE(CollectableInfoUIWindow::Instance->isShown());
    std::vector<std::string> names = {"CollectableImage", cs::kBuyButton, cs::kSellButton,
                                      cs::kInfoCloseButton};
    for (const char* row :
         {"DateCollected", "AmountCollected", "BonusPercent", "CoinsCost", "FragmentsCost"}) {
        // Caption and value go in as separate parts, so a long caption running into its own value
        // is caught as well as two rows colliding.
        names.push_back(std::string(row) + " Caption");
        names.push_back(std::string(row) + " Value");
        ExpectFits(std::string(row) + " Caption");
        ExpectFits(std::string(row) + " Value");
    }
    ExpectApartAndOnScreen(names);
    // The panel itself is on the screen too.
    const Rect panel = WindowRectOf("CollectableInfoPanel");
    // The panel surrounds the parts listed above and would overlap them all, so it is checked
    // apart from that list. Its left and right edges get no kTouch allowance.
    EXPECT_GE(panel.xMin(), 0);
    EXPECT_LE(panel.xMax(), GetParam().size.x);
}

// Wide, tall and square windows are all covered, at small and large sizes. The names become part
// of the test names, so they use only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Shapes, CompendiumLayoutTest,
    ::testing::Values(Shape{"Wide1280x720", {1280, 720}}, Shape{"Wide1920x1080", {1920, 1080}},
                      Shape{"Tall720x1280", {720, 1280}}, Shape{"Tall500x900", {500, 900}},
                      Shape{"Square1000x1000", {1000, 1000}},
                      Shape{"Tablet1536x2048", {1536, 2048}}),
    [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
