// The leaderboards list a page at a time: every board reachable in catalogue order, the page
// buttons stopping at both ends, the short last page hiding its unused buttons, and a board
// opened from a later page leading back to that page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas/Button.h"
#include "platform/canvas/Text.h"
#include "platform/engine/SceneManager.h"
#include "scenes/main/PlayGamesOverlays.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"
#include "services/LeaderboardsWindow.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

using Brisko::GPG::GPGManager;
using Brisko::GPG::GPGScoreManager;
using Brisko::GPG::LeaderboardsWindow;
using namespace playgames_overlays;

class LeaderboardsWindowPagingTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        GameObject::Create("GPGManager").AddComponent<GPGManager>();
        GPGScoreManager::Init();
        BuildPlayGamesOverlays(SceneManager::CreateScene("Overlays"));
        blocktest::Frames(1);
        window = LeaderboardsWindow::Instance.Get();
        ASSERT_NE(window, nullptr);
        window->ShowAll();
        Wait(0.5);
    }
    /// The captions of the list's buttons that are shown, top to bottom.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (size_t i = 0; i < window->boardButtons.size(); ++i) {
            if (window->boardButtons[i]->gameObject().activeInHierarchy()) {
                names.push_back(window->boardLabels[i]->text);
            }
        }
        return names;
    }
    static std::vector<std::string> Catalogue(size_t from, size_t count) {
        std::vector<std::string> names;
        const auto& boards = GPGScoreManager::AllboardInfosArray();
        for (size_t i = from; i < boards.size() && i < from + count; ++i) {
            names.push_back(boards[i].name);
        }
        return names;
    }

    LeaderboardsWindow* window = nullptr;
};

TEST_F(LeaderboardsWindowPagingTest, EveryBoardIsReachedAPageAtATime) {
    const size_t total = GPGScoreManager::AllboardInfosArray().size();
    ASSERT_EQ(total, 25u);
    constexpr size_t kPer = LeaderboardsWindow::kBoardsPerPage;
    const int pages = static_cast<int>((total + kPer - 1) / kPer);
    EXPECT_EQ(window->pageText->text, "1 / " + std::to_string(pages));
    EXPECT_FALSE(window->previousPageButton->interactable);
    EXPECT_EQ(Listed(), Catalogue(0, kPer));
    for (int page = 1; page < pages; ++page) {
        Click(kListNextButton);
        EXPECT_EQ(window->page(), page);
        EXPECT_EQ(Listed(), Catalogue(static_cast<size_t>(page) * kPer, kPer)) << "page " << page;
    }
    // The last page holds the remaining four; its unused buttons are hidden.
    EXPECT_EQ(Listed().size(), total - (static_cast<size_t>(pages) - 1) * kPer);
    EXPECT_FALSE(window->nextPageButton->interactable);
    std::string error;
    UiAutomation::Click(kListNextButton, error);
    blocktest::Frames(1);
    EXPECT_EQ(window->page(), pages - 1) << "the next button stops at the last page";
    window->TurnPage(5);
    EXPECT_EQ(window->page(), pages - 1);

    // A board from the last page, then back to that page.
    Click(std::string(kListButtonPrefix) + "3");
    ASSERT_TRUE(window->showsBoard());
    EXPECT_EQ(window->boardId(), GPGScoreManager::AllboardInfosArray()[24].id);
    EXPECT_EQ(window->boardTitle->text, "Speed Cube Fixed Rotation");
    Click(kLeaderboardsBackButton);
    EXPECT_FALSE(window->showsBoard());
    EXPECT_EQ(window->page(), pages - 1);
    EXPECT_EQ(Listed(), Catalogue(static_cast<size_t>(pages - 1) * kPer, kPer));

    for (int page = pages - 2; page >= 0; --page) {
        Click(kListPreviousButton);
        EXPECT_EQ(window->page(), page);
    }
    EXPECT_FALSE(window->previousPageButton->interactable);
    window->TurnPage(-3);
    EXPECT_EQ(window->page(), 0);
    EXPECT_EQ(Listed(), Catalogue(0, kPer));
}

}  // namespace
