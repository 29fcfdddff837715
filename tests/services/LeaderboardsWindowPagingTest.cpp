// The leaderboards list a page at a time: every board reachable, mode by mode in the order of
// the mode buttons and then the boards no mode posts to, the page buttons stopping at both
// ends, the short last page hiding its unused buttons, and a board opened from a later page
// leading back to that page.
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
    /// The names of the list in order, `count` from `from`.
    static std::vector<std::string> Catalogue(size_t from, size_t count) {
        std::vector<std::string> names;
        for (size_t i = from; i < kListOrder.size() && i < from + count; ++i) {
            names.push_back(kListOrder[i]);
        }
        return names;
    }
    /// Every board as a player finds it: the modes as their buttons stand, each with its cube,
    /// fixed cube, sphere and fixed sphere board, then the other boards.
    static inline const std::vector<std::string> kListOrder = {
        "Standard Game",
        "Standard Game Fixed Rotation",
        "Standard Game Sphere",
        "Standard Game Sphere Fixed Rotation",
        "Giant Game",
        "Giant Game Fixed Rotation",
        "Limited Time Game",
        "Limited Time Game Fixed Rotation",
        "Limited Time Sphere",
        "Limited Time Game Sphere Fixed Rotation",
        "Speed Cube",
        "Speed Cube Fixed Rotation",
        "Cube Builder",
        "Cube Builder Fixed Rotation",
        "Match It",
        "Match It Fixed Rotation",
        "Match It Sphere",
        "Match It Sphere Fixed Rotation",
        "Picture Search",
        "Picture Search Fixed Rotation",
        "Picture Search Sphere",
        "Picture Search Sphere Fixed Rotation",
        "Starbreaker",
        "Best Planet Bonuses",
        "Total Planets Collected",
    };

    LeaderboardsWindow* window = nullptr;
};

TEST_F(LeaderboardsWindowPagingTest, EveryBoardIsReachedAPageAtATime) {
    const size_t total = GPGScoreManager::AllboardInfosArray().size();
    ASSERT_EQ(total, kListOrder.size());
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
    EXPECT_EQ(window->boardTitle->text, "Total Planets Collected");
    EXPECT_EQ(window->boardId(), GPGScoreManager::AllboardInfosArray()[13].id);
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

// Without modes the list keeps the catalogue's order; a board two modes name, or a mode names
// twice, is listed once, and an identifier no board has is passed over.
TEST(LeaderboardsWindowListOrderTest, ModesFirstEachBoardOnce) {
    const std::vector<Brisko::GPG::LeaderboardInfo> boards = {
        {"a", "A", nullptr}, {"b", "B", nullptr}, {"c", "C", nullptr}, {"d", "D", nullptr}};
    auto names = [](const std::vector<const Brisko::GPG::LeaderboardInfo*>& listed) {
        std::string joined;
        for (const auto* board : listed) {
            joined += board->name;
        }
        return joined;
    };
    EXPECT_EQ(names(LeaderboardsWindow::ListOrder(boards, {})), "ABCD");
    auto first = std::make_shared<GameType>();
    first->cubeLeaderboardID = "c";
    first->fixedCubeLeaderboardID = "c";
    first->sphereLeaderboardID = "unknown";
    auto second = std::make_shared<GameType>();
    second->cubeLeaderboardID = "b";
    second->fixedCubeLeaderboardID = "c";
    EXPECT_EQ(names(LeaderboardsWindow::ListOrder(boards, {first, nullptr, second})), "CBAD");
}

}  // namespace
