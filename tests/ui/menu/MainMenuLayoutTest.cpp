// The main menu on every window shape: the sign-in indicator, the corner buttons, the weekly
// leaders panel, the two buttons and the bottom row never cover one another and stay on screen;
// every label keeps a margin to the window's edges.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/SceneManager.h"
#include "scenes/main/MainScene.h"
#include "scenes/main/MenuPlacement.h"
#include "scenes/main/MenuScreens.h"
#include "scenes/main/PlayGamesOverlays.h"
#include "scenes/main/PlayGamesScreens.h"
#include "scenes/main/StatisticsScreen.h"
#include "scenes/main/WeeklyScoresPanel.h"
#include "ui/ComfortSettings.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

// Runs each layout test once per window size given as the test parameter. The base fixture builds
// the menu screens at 1280 by 720; a test then adds the extra menu parts, switches to its own
// window size and runs frames so that the layout follows. Only after those frames are the
// rectangles read, by object name and in window coordinates, so the order build, resize, run,
// measure has to be kept.
class MainMenuLayoutTest : public menutest::MenuTest,
                           public ::testing::WithParamInterface<Vector2> {
protected:
    // A missing object is recorded as a failure and gives an empty rectangle, so the remaining
    // names are still checked. A fatal assertion could not be used here, because it needs a
    // function that returns nothing.
    Rect WindowRectOf(const std::string& name) {
        GameObject* object = SceneManager::Find(name);
        if (object == nullptr) {
            ADD_FAILURE() << "no object " << name;
            return {};
        }
        return RectTransform::Of(*object).WindowRect();
    }
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: x ranges
// 0..100 and 100..200 fail the test 100 < 100. Both axes must overlap for a true result.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

TEST_P(MainMenuLayoutTest, NothingOnTheMainMenuCoversAnythingElse) {
    GameObject* menu = SceneManager::Find("MainMenuUI");
    ASSERT_NE(menu, nullptr);
    BuildSignInIndicator(menu->transform());
    BuildStatisticsButton(menu->transform());
    BuildWeeklyScoresPanel(menu->transform());
    const Vector2 window = GetParam();
    // Replaces the window size set by the fixture; the frames after it let the new size reach the
    // layout before anything is measured.
    canvastest::UseScreen(window);
    blocktest::Frames(2);
    const std::vector<std::string> names{
        playgames_screens::kIndicator,  "SettingsButton", statistics_screen::kOpenButton,
        weekly_panel::kPanel,           "PlayButton",     menu_screens::kMainMenuExitButton,
        menu_screens::kMainMenuExtraRow};
    std::vector<Rect> rects;
    for (const std::string& name : names) {
        rects.push_back(WindowRectOf(name));
        const Rect& r = rects.back();
        EXPECT_GE(r.xMin(), 0) << name;
        EXPECT_GE(r.yMin(), 0) << name;
        EXPECT_LE(r.xMax(), window.x) << name;
        EXPECT_LE(r.yMax(), window.y) << name;
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        // Starting at i + 1 compares each pair once and no rectangle with itself; the seven names
        // give 21 pairs.
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j]))
                << names[i] << " covers " << names[j] << " at " << window.x << "x" << window.y;
        }
    }
}

// Every label of the main menu lies inside the window with room to spare and fits its own box
// (a word never runs out of it), at the normal and the largest text size. The bottom row's
// captions keep apart.
TEST_P(MainMenuLayoutTest, EveryLabelFitsInsideTheWindowWithAMargin) {
    GameObject* menu = SceneManager::Find("MainMenuUI");
    ASSERT_NE(menu, nullptr);
    BuildSignInIndicator(menu->transform());
    BuildStatisticsButton(menu->transform());
    BuildWeeklyScoresPanel(menu->transform());
    BuildMainMenuRow(menu->scene());
    // The row is looked up and dereferenced at once, so it must already be in the scene when the
    // buttons are added.
    BuildPlayGamesButtons(SceneManager::Find(menu_screens::kMainMenuExtraRow)->transform());
    const Vector2 window = GetParam();
    canvastest::UseScreen(window);
    constexpr float kMargin = 8;
    for (int percent : {100, 150}) {
        ComfortSettings::SetTextSizePercent(percent);
        // Needed again after each change of text size, so the boxes and wanted sizes read below
        // belong to the new size.
        blocktest::Frames(2);
        int checked = 0;
        for (Text* text : menu->GetComponentsInChildren<Text>()) {
            if (text->text.empty()) {
                continue;
            }
            ++checked;
            SCOPED_TRACE(text->name() + " \"" + text->text + "\" at " + std::to_string(percent) +
                         " %");
            const Rect r = text->rectTransform().WindowRect();
            EXPECT_GE(r.xMin(), kMargin);
            EXPECT_GE(r.yMin(), kMargin);
            EXPECT_LE(r.xMax(), window.x - kMargin);
            EXPECT_LE(r.yMax(), window.y - kMargin);
            const Vector2 wanted = text->PreferredSize();
            const Rect box = text->rectTransform().rect();
            // A label with no space has nowhere to break, so even with wrapping on it is judged by
            // its width. A label that can wrap is judged by its height instead, since extra words
            // add lines. One unit of slack is allowed in either case.
            const bool oneLine = !text->wrap || text->text.find(' ') == std::string::npos;
            if (oneLine) {
                EXPECT_LE(wanted.x, box.width + 1) << "runs out of its box";
            } else {
                EXPECT_LE(wanted.y, box.height + 1) << "its lines run out of its box";
            }
        }
        // Keeps the loop from passing because it found hardly any text: at least nine labels must
        // have been checked at each size.
        EXPECT_GT(checked, 8);
        const std::vector<std::string> captions{
            "LeaderboardsButton Caption", "CompendiumButton Caption", "MiniGameButton Caption",
            "AchievementsButton Caption"};
        // Compares neighbours only, so four captions give three comparisons.
        for (size_t i = 0; i + 1 < captions.size(); ++i) {
            EXPECT_FALSE(Overlap(WindowRectOf(captions[i]), WindowRectOf(captions[i + 1])))
                << captions[i] << " covers " << captions[i + 1];
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MainMenuLayoutTest,
                         ::testing::Values(Vector2{500, 900}, Vector2{720, 1280},
                                           Vector2{1280, 720}, Vector2{1920, 1080}));

// With 2300 the room left is 2300 - 40 - 324 = 1936, more than the 560 needed, so the scale stays
// 1. With 715 it is 351, and 351 / 560 gives about 0.627. With 0 the same sum would be negative,
// and the expected answer is 1 instead.
TEST(MenuPlacementTest, TheTopRowShrinksOnlyWhenTheCornerWouldBeCovered) {
    EXPECT_FLOAT_EQ(FitLeftOf::ScaleFor(560, 40, 2300, 324), 1.0f);
    EXPECT_NEAR(FitLeftOf::ScaleFor(560, 40, 715, 324), (715.0f - 40 - 324) / 560, 1e-4f);
    EXPECT_FLOAT_EQ(FitLeftOf::ScaleFor(560, 40, 0, 324), 1.0f) << "a minimised window";
}

}  // namespace
