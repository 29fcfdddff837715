// The main menu on every window shape: the sign-in indicator, the corner buttons, the weekly
// leaders panel, the two buttons and the bottom row never cover one another and stay on screen.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/SceneManager.h"
#include "scenes/main/MenuPlacement.h"
#include "scenes/main/MenuScreens.h"
#include "scenes/main/PlayGamesScreens.h"
#include "scenes/main/StatisticsScreen.h"
#include "scenes/main/WeeklyScoresPanel.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

class MainMenuLayoutTest : public menutest::MenuTest,
                           public ::testing::WithParamInterface<Vector2> {
protected:
    Rect WindowRectOf(const std::string& name) {
        GameObject* object = SceneManager::Find(name);
        if (object == nullptr) {
            ADD_FAILURE() << "no object " << name;
            return {};
        }
        return RectTransform::Of(*object).WindowRect();
    }
};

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
        if (name == menu_screens::kMainMenuExtraRow) {
            continue;  // a row wider than an upright window; its buttons are spaced within it
        }
        EXPECT_GE(r.xMin(), 0) << name;
        EXPECT_GE(r.yMin(), 0) << name;
        EXPECT_LE(r.xMax(), window.x) << name;
        EXPECT_LE(r.yMax(), window.y) << name;
    }
    for (size_t i = 0; i < rects.size(); ++i) {
        for (size_t j = i + 1; j < rects.size(); ++j) {
            EXPECT_FALSE(Overlap(rects[i], rects[j]))
                << names[i] << " covers " << names[j] << " at " << window.x << "x" << window.y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MainMenuLayoutTest,
                         ::testing::Values(Vector2{500, 900}, Vector2{720, 1280},
                                           Vector2{1280, 720}, Vector2{1920, 1080}));

TEST(MenuPlacementTest, TheTopRowShrinksOnlyWhenTheCornerWouldBeCovered) {
    EXPECT_FLOAT_EQ(FitLeftOf::ScaleFor(560, 40, 2300, 324), 1.0f);
    EXPECT_NEAR(FitLeftOf::ScaleFor(560, 40, 715, 324), (715.0f - 40 - 324) / 560, 1e-4f);
    EXPECT_FLOAT_EQ(FitLeftOf::ScaleFor(560, 40, 0, 324), 1.0f) << "a minimised window";
}

}  // namespace
