// The points-won window: the collection bonus counts into the score in steps, the record is
// stored and posted, and closing leads on by the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EndGameTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/endgame/PointsGameWonWindow.h"

namespace {

using endgametest::EndGameTest;
using endgametest::State;

// Wins points games with chosen points and bonus, then follows the points-won window from its
// first frame to the state after Continue. BonusCount listens to the score event while the bonus
// is counted in and compares each update with the expected step. WonClose seeds a stored record
// before the game starts and checks where Continue leads. The last test covers a total of 0, which
// must leave no stored entry.
struct CountCase {
    const char* name;
    float bonusMultiplier;  // of a bonus of 480
    int64_t bonus;
    int64_t step;
};

class BonusCount : public EndGameTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BonusCount, CountsTheBonusInStepsThenStoresAndReleasesContinue) {
    const CountCase& c = GetParam();
    StartGame();
    Win(1000, c.bonusMultiplier);
    // Guards the table: 480 * 0.5 = 240 and 480 * 2.5 = 1200. The step counts below are worked out
    // from this bonus.
    ASSERT_EQ(game->collectionBonus(), c.bonus);
    const int64_t score = game->score();
    const int64_t total = score + c.bonus;
    std::vector<int64_t> counted;
    // Subscribed after the win and before the window appears, so no step of the count is missed.
    EventSubscription<int64_t> watch(PointsGame::OnScoreUpdated,
                                     [&counted](int64_t s) { counted.push_back(s); });
    FramesUntil(State::pointsGameWon);
    PointsGameWonWindow& window = *PointsGameWonWindow::Instance;
    ASSERT_TRUE(window.isShown());
    EXPECT_EQ(Sounds().back(), "Success");
    // The first step is already in when the window is first seen: the 240 row reads "5" here and
    // the 1200 row "10".
    EXPECT_EQ(window.collectionBonusText->text, c.bonus == 0 ? "0" : std::to_string(c.step));
    EXPECT_EQ(window.continueButton->interactable, c.bonus == 0);

    // Has to outlast the longest count, which is 1200 / 10 = 120 steps.
    blocktest::Frames(200);

    // 240 / 5 gives 48 updates. The row without a bonus still needs a step other than zero, as it
    // divides here too: 0 / 5 expects no update.
    ASSERT_EQ(counted.size(), static_cast<size_t>(c.bonus / c.step));
    for (size_t i = 0; i < counted.size(); ++i) {
        EXPECT_EQ(counted[i], score + c.step * static_cast<int64_t>(i + 1)) << i;
    }
    EXPECT_EQ(game->score(), total);
    EXPECT_EQ(window.scoreText->text, std::to_string(total));
    EXPECT_EQ(window.collectionBonusText->text, std::to_string(c.bonus));
    EXPECT_EQ(game->hiScore(), total);
    EXPECT_EQ(PlayerPrefs::GetString(type->leaderboardID()), std::to_string(total));
    EXPECT_TRUE(window.continueButton->interactable) << "posted, so the player may go on";
}

INSTANTIATE_TEST_SUITE_P(Bonuses, BonusCount,
                         ::testing::Values(CountCase{"None", 0, 0, 5},
                                           CountCase{"SmallInFives", 0.5f, 240, 5},
                                           CountCase{"LargeInTens", 2.5f, 1200, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CloseCase {
    const char* name;
    int64_t storedRecord;
    int64_t points;
    State next;
};

class WonClose : public EndGameTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WonClose, ContinueLeadsOnByTheResult) {
    const CloseCase& c = GetParam();
    // The record must be in place before the game starts, and type is not used until then, so the
    // key comes from a Mode of its own.
    PlayerPrefs::SetString(Mode(3)->leaderboardID(), std::to_string(c.storedRecord));
    StartGame();
    Win(c.points, 0);
    FramesUntil(State::pointsGameWon);

    Click(kWonContinueButton);

    EXPECT_EQ(UIManager::GetState(), c.next);
    EXPECT_FALSE(PointsGameWonWindow::Instance->isShown());
    // The better value survives: 9000 stays against 500, and -50 leaves the stored 0 alone.
    EXPECT_EQ(PlayerPrefs::GetString(type->leaderboardID()),
              std::to_string(std::max(c.storedRecord, c.points)));
}

INSTANTIATE_TEST_SUITE_P(
    Results, WonClose,
    ::testing::Values(CloseCase{"NewRecordShowsTheHighScore", 0, 500, State::hiScore},
                      CloseCase{"NoRecordOpensTheChest", 9000, 500, State::treasureChest},
                      CloseCase{"NotLegalGoesToTheChoices", 0, 0, State::gameOverChoices},
                      CloseCase{"NegativeGoesToTheChoices", 0, -50, State::gameOverChoices}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndGameTest, AResultThatIsNotLegalIsNeitherStoredNorHeldBack) {
    // A total of 0 equals the empty record, which would otherwise be stored as a record.
    StartGame();
    Win(0, 0);
    FramesUntil(State::pointsGameWon);
    EXPECT_TRUE(Clickable(kWonContinueButton));
    blocktest::Frames(5);
    // HasKey tells a missing entry from a stored "0", which is the difference this test is about.
    EXPECT_FALSE(PlayerPrefs::HasKey(type->leaderboardID()));
    EXPECT_EQ(PointsGameWonWindow::Instance->scoreText->text, "0");
}

}  // namespace
