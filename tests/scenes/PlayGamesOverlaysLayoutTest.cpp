// The service's list screens: every board's name fits its list button on one line, and neither
// the boards' buttons nor the achievements' rows run into the page row or the close button below
// them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/SceneManager.h"
#include "scenes/main/PlayGamesOverlays.h"
#include "services/AchievementsWindow.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"
#include "services/LeaderboardsWindow.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

using Brisko::GPG::AchievementsWindow;
using Brisko::GPG::GPGManager;
using Brisko::GPG::GPGScoreManager;
using Brisko::GPG::LeaderboardsWindow;
using namespace playgames_overlays;

// Opens the service's leaderboard and achievement windows in a test scene and compares the window
// rectangles of their buttons, labels and rows. The fixture sets up the managers and builds the
// overlays, then each test takes its window from the static Instance and makes its content visible
// before measuring. The leaderboard test walks through the pages with the same next button a
// player uses, while the achievement test switches its rows on directly.
bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// A missing name fails the test at once but returns a default rectangle, so the remaining
// comparisons still run and report.
Rect WindowRectOf(const std::string& name) {
    GameObject* object = SceneManager::Find(name);
    if (object == nullptr) {
        ADD_FAILURE() << "no object " << name;
        return {};
    }
    return RectTransform::Of(*object).WindowRect();
}

class PlayGamesOverlaysLayoutTest : public menutest::MenuTest {
protected:
    // The tests read the windows' Instance right after this, so the overlays have to be built
    // here, once the base fixture and the managers are set up.
    void SetUp() override {
        MenuTest::SetUp();
        GameObject::Create("GPGManager").AddComponent<GPGManager>();
        GPGScoreManager::Init();
        BuildPlayGamesOverlays(SceneManager::CreateScene("Overlays"));
        blocktest::Frames(1);
    }
};

TEST_F(PlayGamesOverlaysLayoutTest, EveryBoardNameFitsItsButtonAboveThePageRow) {
    LeaderboardsWindow* window = LeaderboardsWindow::Instance.Get();
    ASSERT_NE(window, nullptr);
    window->ShowAll();
    Wait(0.5);
    const std::vector<std::string> below{kListPreviousButton, kListNextButton,
                                         kLeaderboardsBackButton};
    const size_t total = GPGScoreManager::AllboardInfosArray().size();
    // Rounds up so that a partly filled last page is visited too: with 5 boards a page, 11 boards
    // give (11 + 4) / 5 = 3 pages.
    const int pages = static_cast<int>((total + LeaderboardsWindow::kBoardsPerPage - 1) /
                                       LeaderboardsWindow::kBoardsPerPage);
    for (int page = 0; page < pages; ++page) {
        for (size_t i = 0; i < window->boardButtons.size(); ++i) {
            // The same buttons serve every page, and a page with fewer boards can leave some
            // hidden; those have no current name to measure.
            if (!window->boardButtons[i]->gameObject().activeInHierarchy()) {
                continue;
            }
            // Relies on the button objects being numbered in the order of boardButtons, so that
            // index i names the same button in both.
            const std::string button = kListButtonPrefix + std::to_string(i);
            Text& label = *window->boardLabels[i];
            // Both widths are in the label's own layout units, so no window scaling enters; one
            // unit is allowed for rounding.
            EXPECT_LE(label.PreferredSize().x, label.rectTransform().rect().width + 1)
                << "\"" << label.text << "\" runs out of its button on page " << page;
            EXPECT_FALSE(
                Overlap(label.rectTransform().WindowRect(), WindowRectOf(button + " Icon")))
                << "\"" << label.text << "\" runs over its icon on page " << page;
            for (const std::string& other : below) {
                EXPECT_FALSE(Overlap(WindowRectOf(button), WindowRectOf(other)))
                    << button << " covers " << other << " on page " << page;
            }
        }
        Click(kListNextButton);
    }
}

TEST_F(PlayGamesOverlaysLayoutTest, AchievementRowsStayAboveThePageRow) {
    AchievementsWindow* window = AchievementsWindow::Instance.Get();
    ASSERT_NE(window, nullptr);
    window->gameObject().SetActive(true);
    // Rows are forced on so that a full page is measured, however many achievements there are to
    // list.
    for (const AchievementsWindow::Row& row : window->rows) {
        row.root->SetActive(true);
    }
    blocktest::Frames(1);
    for (size_t i = 0; i < window->rows.size(); ++i) {
        const Rect row = RectTransform::Of(*window->rows[i].root).WindowRect();
        for (const char* other :
             {kAchievementsPrevious, kAchievementsNext, kAchievementsCloseButton}) {
            EXPECT_FALSE(Overlap(row, WindowRectOf(other))) << "row " << i << " covers " << other;
        }
    }
}

}  // namespace
