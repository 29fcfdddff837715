// Scores on the local service: posting answers at once, failed reports kept and sent after the
// next sign-in, the player's own entry read back, and the points game settling its record with
// a better one from another device.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/GameBlockTestSupport.h"
#include "core/PointsGame.h"
#include "platform/engine/Log.h"
#include "platform/playgames/PlayGamesTestSupport.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/GPGManager.h"
#include "services/GPGScoreManager.h"
#include "services/PlayGamesProjectRecord.h"
#include "services/ScoreRetryList.h"

namespace {

using Brisko::GPG::GPGManager;
using Brisko::GPG::GPGScoreManager;
using Brisko::GPG::LeaderboardScoreData;
using Brisko::GPG::ScoreRetryList;

// Drives score posting and reading against a local service kept in a temporary directory. Calls
// put requests on the device, and Settle lets the answers arrive and the game code react, so a
// check placed before Settle sees the immediate result and one after it the stored result. Failed
// reports pass through the retry list in PlayerPrefs and go out again on a later sign-in. The
// points game tests add a second device on the same service, whose record must be stored before
// the first device signs in.
constexpr const char* kStandard = "CgkI8vLu2qQLEAIQMw";  // leaderboard_standard_game

class LeaderboardPostingTest : public blocktest::BlockTest {
protected:
    // The device is installed before the manager is created, because the manager begins a silent
    // sign-in as soon as it exists. The closing Settle lets that attempt end, so each test starts
    // signed out.
    void SetUp() override {
        BlockTest::SetUp();
        cataloguetest::Install({cataloguetest::MakeFamily("A", 16)});
        device = Device("phone.json");
        playgames::PlayGames::Install(device);
        GameObject::Create("GPGManager").AddComponent<GPGManager>();
        GPGScoreManager::Init();
        Settle();
    }
    void TearDown() override {
        playgames::PlayGames::Install(nullptr);
        BlockTest::TearDown();
    }
    // Devices share the service directory and the player name but have their own session files.
    // The phone and the tablet therefore see the same boards while signing in separately.
    std::shared_ptr<playgames::LocalPlayGames> Device(const std::string& session) {
        return playgames_test::MakeDevice(_dir.Path() / "service", _dir.Path() / session, "Ada",
                                          Brisko::GPG::LoadPlayGamesProject());
    }
    // The first settle delivers the waiting answers, the two frames let the game react and perhaps
    // ask for more, and the last settle delivers the answers to that.
    void Settle() {
        playgames_test::Settle(*device);
        playgames_test::Frame(*device);
        playgames_test::Frame(*device);
        playgames_test::Settle(*device);
    }
    void SignIn() {
        GPGManager::Authenticate();
        Settle();
        // A fatal check in a helper leaves only the helper, so the calling test runs on after a
        // failure here.
        ASSERT_TRUE(GPGManager::IsAuthenticated());
    }
    // Reads the player's entry and waits for it. The separate flag tells an answer without a score
    // from no answer at all, as both leave the result empty. The callback writes to locals, so the
    // answer has to arrive within this Settle.
    std::optional<int64_t> Best(const std::string& board) {
        std::optional<int64_t> best;
        bool answered = false;
        GPGScoreManager::GetGPGHighScore(board, [&](const LeaderboardScoreData& data) {
            answered = true;
            best = data.playerScore;
        });
        Settle();
        EXPECT_TRUE(answered);
        return best;
    }

    // Declared before the device and so destroyed after it, which keeps the directory in place
    // while the fixture lets go of the device.
    prefs_test::TempDir _dir;
    std::shared_ptr<playgames::LocalPlayGames> device;
};

TEST_F(LeaderboardPostingTest, SignedOutTheBestIsNoScoreAtOnce) {
    std::optional<LeaderboardScoreData> data;
    GPGScoreManager::GetGPGHighScore(kStandard, [&](const LeaderboardScoreData& d) { data = d; });
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->leaderboardID, kStandard);
    EXPECT_FALSE(data->playerScore.has_value());
}

TEST_F(LeaderboardPostingTest, APostIsAnsweredAtOnceAndReadBack) {
    SignIn();
    EXPECT_FALSE(Best(kStandard).has_value());
    std::optional<bool> answer;
    // The true comes before the service has handled the report. It means that the post was taken
    // on, not that the score is stored.
    GPGScoreManager::PostScore(kStandard, 4200, [&](bool posted) { answer = posted; });
    EXPECT_EQ(answer, true) << "the won window's continue button relies on the answer now";
    Settle();
    EXPECT_EQ(Best(kStandard), 4200);
}

TEST_F(LeaderboardPostingTest, AScorePostedSignedOutIsDroppedAndPostedAgainAfterSignIn) {
    // No request window in this scene: the request ends refused at once.
    std::optional<bool> answer;
    GPGScoreManager::PostScore(kStandard, 900, [&](bool posted) { answer = posted; });
    EXPECT_EQ(answer, false);
    SignIn();
    // A post refused while signed out is not put on the retry list, so signing in sends nothing.
    // The caller has to post again.
    EXPECT_FALSE(Best(kStandard).has_value());
    GPGScoreManager::PostScore(kStandard, 900, [&](bool posted) { answer = posted; });
    Settle();
    EXPECT_EQ(answer, true);
    EXPECT_EQ(Best(kStandard), 900);
}

TEST_F(LeaderboardPostingTest, AFailedReportIsKeptAndSentAfterTheNextSignIn) {
    ScopedLogCapture log;
    SignIn();
    playgames::PlayGamesFaults faults;
    faults.reportScore = playgames::FaultMode::Fail;
    device->SetFaults(faults);
    std::optional<bool> answer;
    // The entry goes from 700 to 1500 and stays there when 1200 fails, since a higher score is
    // better on this board.
    GPGScoreManager::PostScore(kStandard, 700, [&](bool posted) { answer = posted; });
    GPGScoreManager::PostScore(kStandard, 1500);
    GPGScoreManager::PostScore(kStandard, 1200);
    // Still true although the report is about to fail, so the failure shows only in the log and
    // the retry list.
    EXPECT_EQ(answer, true);
    Settle();
    EXPECT_EQ(log->Count(std::string("DBug: Failed to save high score: Leaderboard ") + kStandard),
              3);
    EXPECT_EQ(ScoreRetryList::Entry(kStandard), 1500) << "the best failed value is kept";
    EXPECT_FALSE(PlayerPrefs::GetString(ScoreRetryList::kKey, "").empty());
    // Lifted before the next sign-in, because that is when the kept score is sent. With the fault
    // still set it would fail again.
    device->SetFaults({});
    GPGManager::SignOut();
    Settle();
    SignIn();
    Settle();
    EXPECT_EQ(Best(kStandard), 1500);
    // A delivered score leaves the list, so later sign-ins do not send it again.
    EXPECT_FALSE(ScoreRetryList::Entry(kStandard).has_value());
}

TEST_F(LeaderboardPostingTest, TheRetryListKeepsTheBestPerBoard) {
    const auto times = std::string("CgkI8vLu2qQLEAIQKg");  // leaderboard_limited_time_game
    // The last argument says that lower is better. For the times 9000 therefore stays when 12000
    // follows, while the points below go from 50 up to 70.
    ScoreRetryList::Keep(times, 9000, true);
    ScoreRetryList::Keep(times, 12000, true);
    ScoreRetryList::Keep(kStandard, 50, false);
    ScoreRetryList::Keep(kStandard, 70, false);
    EXPECT_EQ(ScoreRetryList::Entry(times), 9000);
    EXPECT_EQ(ScoreRetryList::Entry(kStandard), 70);
    // News of a sent score removes only an entry it covers: sending 50 does not settle the failed
    // 70.
    ScoreRetryList::Sent(kStandard, 50);
    EXPECT_EQ(ScoreRetryList::Entry(kStandard), 70) << "a better one that failed stays";
    // Stored text that cannot be parsed counts as an empty list and does not raise an error.
    PlayerPrefs::SetString(ScoreRetryList::kKey, "not json");
    EXPECT_TRUE(ScoreRetryList::Entries().empty());
}

// One pair of starting records and the values expected after sign-in. The local value is this
// device's saved record and the board value is what the tablet posted; both must end at the higher
// of the two.
struct ReconcileCase {
    const char* name;
    int64_t local;
    int64_t board;
    int64_t localAfter;
    int64_t boardAfter;
};

class PointsReconcileTest : public LeaderboardPostingTest,
                            public ::testing::WithParamInterface<ReconcileCase> {};

TEST_P(PointsReconcileTest, TheBetterRecordWinsOnBothSides) {
    const ReconcileCase& c = GetParam();
    auto type = Mode(3);
    // The class name decides which game CreateGameInstance builds, and the cast below needs a
    // PointsGame.
    type->gameClassName = "PointsGame";
    // Saved as text under the board's identifier before the game is created, so that the game
    // starts with this record.
    PlayerPrefs::SetString(type->leaderboardID(), std::to_string(c.local));
    // Another device of the same account posted its record.
    auto tablet = Device("tablet.json");
    tablet->Authenticate(false, {});
    // The tablet's sign-in has to be finished before its report, and the report before the phone
    // looks the record up.
    playgames_test::Settle(*tablet);
    tablet->ReportScore(type->leaderboardID(), c.board, {});
    playgames_test::Settle(*tablet);

    auto game = std::dynamic_pointer_cast<PointsGame>(type->CreateGameInstance());
    ASSERT_TRUE(game);
    game->CreateGame(type);
    blocktest::Frames(2);
    EXPECT_EQ(game->hiScore(), c.local) << "nothing changes before a sign-in";
    SignIn();
    // Gives the look-up and any post that follows from it time to finish. With 100 here and 500 on
    // the board the local record is raised; with 800 here the 800 is posted.
    Settle();
    EXPECT_EQ(game->hiScore(), c.localAfter);
    EXPECT_EQ(PlayerPrefs::GetString(type->leaderboardID(), ""), std::to_string(c.localAfter));
    EXPECT_EQ(Best(type->leaderboardID()), c.boardAfter);
    game->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Records, PointsReconcileTest,
                         ::testing::Values(ReconcileCase{"BetterOnTheBoard", 100, 500, 500, 500},
                                           ReconcileCase{"BetterHere", 800, 500, 800, 800},
                                           ReconcileCase{"Equal", 500, 500, 500, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LeaderboardPostingTest, AnAnswerForAGameThatIsNoLongerCurrentIsIgnored) {
    auto type = Mode(3);
    type->gameClassName = "PointsGame";
    PlayerPrefs::SetString(type->leaderboardID(), "100");
    auto tablet = Device("tablet.json");
    tablet->Authenticate(false, {});
    playgames_test::Settle(*tablet);
    tablet->ReportScore(type->leaderboardID(), 500, {});
    playgames_test::Settle(*tablet);
    auto game = std::dynamic_pointer_cast<PointsGame>(type->CreateGameInstance());
    game->CreateGame(type);
    blocktest::Frames(2);
    // Does not use the SignIn helper, whose Settle would also deliver the score while the game is
    // still current.
    GPGManager::Authenticate();
    playgames_test::Settle(*device);
    // Signed in: the look-up asks on its next frame; the game ends before the answer.
    playgames_test::Frame(*device);
    playgames_test::Frame(*device);
    game->Dispose();
    Settle();
    // The board holds 500 and a running game would have taken it over, as in the
    // "BetterOnTheBoard" case. The saved 100 shows that the late answer changed nothing.
    EXPECT_EQ(PlayerPrefs::GetString(type->leaderboardID(), ""), "100");
}

}  // namespace
