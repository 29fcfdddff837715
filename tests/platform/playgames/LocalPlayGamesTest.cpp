// The local play-games service: accounts and sessions per device, latency and faults, scores,
// saved games with conflicts, and two devices on one service folder.
#include "platform/playgames/local/LocalPlayGames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/gfx/Texture.h"
#include "platform/os/Iso8601.h"
#include "platform/os/WallClock.h"
#include "platform/playgames/PlayGamesTestSupport.h"
#include "platform/playgames/ProfilePicture.h"

using namespace playgames;
using namespace playgames_test;

namespace {

// Gives each test a temporary folder and helpers that turn the service's delayed answers into
// plain return values. Devices made here share one `service` folder and differ by session file, so
// two session names act as two devices on one service, and a repeated name is the same device
// started again. A helper starts a request, runs frames with Settle and returns what the callback
// stored. The callbacks write to the helpers' locals by reference, so an answer has to come within
// Settle's limit of 600 frames.
class LocalPlayGamesTest : public ::testing::Test {
protected:
    std::shared_ptr<LocalPlayGames> Device(const std::string& session, const std::string& player,
                                           PlayGamesFaults faults = {}) {
        return MakeDevice(_dir.Path() / "service", _dir.Path() / session, player, SmallProject(),
                          faults);
    }
    // The optional keeps "no answer came" apart from "answered false". A missing answer fails the
    // test here, while a false is left for the caller to judge.
    static bool SignIn(LocalPlayGames& device, bool silent) {
        std::optional<bool> answer;
        device.Authenticate(silent, [&](bool ok) { answer = ok; });
        Settle(device);
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(false);
    }
    // A report without an answer counts as false, so a true result proves both that the answer
    // came and that the score was accepted.
    static bool Report(LocalPlayGames& device, const std::string& board, int64_t value) {
        std::optional<bool> answer;
        device.ReportScore(board, value, [&](bool ok) { answer = ok; });
        Settle(device);
        return answer.value_or(false);
    }
    // The page is copied out of the callback, so the caller can examine it after the frames have
    // run. Without an answer the caller gets a default-constructed page.
    static LeaderboardScores Scores(LocalPlayGames& device, const std::string& board,
                                    LeaderboardStart start, int rows, LeaderboardTimeSpan span) {
        LeaderboardScores scores;
        device.LoadScores(board, start, rows, span,
                          [&](const LeaderboardScores& answer) { scores = answer; });
        Settle(device);
        return scores;
    }
    // Comparing the optional with `expected` also fails when no answer came, because an empty
    // optional equals no status. The returned metadata is the handle that Read and Commit take.
    static SavedGameMetadata Open(LocalPlayGames& device, const std::string& name,
                                  SavedGameStatus expected = SavedGameStatus::Success) {
        SavedGameMetadata opened;
        std::optional<SavedGameStatus> status;
        device.OpenSavedGame(name, [&](SavedGameStatus s, const SavedGameMetadata& m) {
            status = s;
            opened = m;
        });
        Settle(device);
        EXPECT_EQ(status, expected);
        return opened;
    }
    // Requires a successful read. A slot that was opened but not yet committed also reads
    // successfully, with no bytes.
    static std::vector<uint8_t> Read(LocalPlayGames& device, const SavedGameMetadata& opened) {
        std::vector<uint8_t> bytes;
        std::optional<SavedGameStatus> status;
        device.ReadSavedGame(opened, [&](SavedGameStatus s, const std::vector<uint8_t>& b) {
            status = s;
            bytes = b;
        });
        Settle(device);
        EXPECT_EQ(status, SavedGameStatus::Success);
        return bytes;
    }
    // Returns the status instead of checking it, since several tests expect a commit to be
    // refused. A missing answer is reported as InternalError. The text is sent as its bare
    // characters, without a terminating zero.
    static SavedGameStatus Commit(LocalPlayGames& device, const SavedGameMetadata& opened,
                                  const std::string& text, SavedGameMetadataUpdate update = {}) {
        std::optional<SavedGameStatus> status;
        device.CommitSavedGame(opened, update, std::vector<uint8_t>(text.begin(), text.end()),
                               [&](SavedGameStatus s, const SavedGameMetadata&) { status = s; });
        Settle(device);
        return status.value_or(SavedGameStatus::InternalError);
    }
    static std::string Text(const std::vector<uint8_t>& bytes) {
        return std::string(bytes.begin(), bytes.end());
    }

    // Holds the service folder and the session files. The devices are locals of the test bodies,
    // so their handles are released before this member is destroyed.
    prefs_test::TempDir _dir;
};

// Drives the frames by hand instead of through Settle, because the exact frame of the answer is
// what counts here.
TEST_F(LocalPlayGamesTest, AnAnswerArrivesAfterTheLatencyNeverInsideTheCall) {
    auto device = Device("a.json", "Ada");
    std::optional<bool> answer;
    device->Authenticate(false, [&](bool ok) { answer = ok; });
    EXPECT_FALSE(answer.has_value());
    // 150 ms at 60 frames a second: the ninth frame is the first one past the latency.
    for (int i = 0; i < 8; ++i) {
        Frame(*device);
        EXPECT_FALSE(answer.has_value()) << "frame " << i + 1;
    }
    // Nine frames of 1/60 s come to 150 ms almost exactly, so rounding could leave the ninth a
    // hair short. The tenth frame removes that doubt.
    Frame(*device);
    Frame(*device);
    EXPECT_EQ(answer, true);
    EXPECT_TRUE(device->IsAuthenticated());
    EXPECT_EQ(device->PlayerName(), "Ada");
    // An account id is a `g` followed by 20 more characters.
    EXPECT_EQ(device->PlayerId().size(), 21u);
    EXPECT_EQ(device->PlayerId()[0], 'g');
}

// Follows one session file through a first sign-in, a restart, a sign-out and another restart,
// then compares it with a second session file on the same service.
TEST_F(LocalPlayGamesTest, TheDeviceRemembersItsAccountUntilItSignsOut) {
    std::string id;
    {
        // The inner scope destroys this device before the next one is made. What the second device
        // knows about the account must therefore come from the files.
        auto device = Device("a.json", "Ada");
        EXPECT_FALSE(SignIn(*device, true)) << "nobody signed in on this device yet";
        EXPECT_TRUE(SignIn(*device, false));
        id = device->PlayerId();
    }
    {
        // The next start of the same profile signs in silently, with the same account.
        auto device = Device("a.json", "someone else");
        // The remembered account wins over the name given to the constructor: the device is made
        // for "someone else" but comes back as Ada.
        EXPECT_TRUE(SignIn(*device, true));
        EXPECT_EQ(device->PlayerId(), id);
        EXPECT_EQ(device->PlayerName(), "Ada");
        device->SignOut();
        // No frames are run after SignOut, so it has to take effect at once.
        EXPECT_FALSE(device->IsAuthenticated());
        EXPECT_EQ(device->PlayerId(), "");
    }
    auto device = Device("a.json", "Ada");
    // The sign-out is remembered as well, so a new device on a.json finds no account for a silent
    // sign-in.
    EXPECT_FALSE(SignIn(*device, true));
    // Another profile on the same service: same name, same account, its own memory.
    auto other = Device("b.json", "Ada");
    EXPECT_FALSE(SignIn(*other, true));
    EXPECT_TRUE(SignIn(*other, false));
    // The id belongs to the name on this service and not to the device: b.json had no account, yet
    // signing in as Ada leads to the id first given out through a.json.
    EXPECT_EQ(other->PlayerId(), id);
}

// The pending attempt is still answered, with false, so a caller waiting for its callback is not
// left hanging.
TEST_F(LocalPlayGamesTest, ASignOutDuringAnAttemptWins) {
    auto device = Device("a.json", "Ada");
    std::optional<bool> answer;
    device->Authenticate(false, [&](bool ok) { answer = ok; });
    // No frame has run yet, so the attempt is still in flight at this point.
    device->SignOut();
    Settle(*device);
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(device->IsAuthenticated());
    // A fresh device on the same session file shows that the cancelled attempt left no account
    // behind. The temporary device lives until the whole expression has been evaluated.
    EXPECT_FALSE(SignIn(*Device("a.json", "Ada"), true));
}

// One sign-in fault together with the shortest wait its answer may have.
struct SignInFaultCase {
    const char* name;
    SignInFault fault;
    // A lower bound in frames of 1/60 s. The default latency of 150 ms takes 9 frames. A timeout
    // waits for timeoutMs on top of that: 150 + 1000 = 1150 ms, which is 69 frames.
    int minimumFrames;
};

// Adds GetParam to the fixture, so the parameterised tests can use the same device helpers.
class SignInFaultTest : public LocalPlayGamesTest,
                        public ::testing::WithParamInterface<SignInFaultCase> {};

TEST_P(SignInFaultTest, EndsSignedOut) {
    PlayGamesFaults faults;
    faults.signIn = GetParam().fault;
    faults.timeoutMs = 1000;
    auto device = Device("a.json", "Ada", faults);
    // Both ways of signing in run on one device, so a failed attempt must leave it able to answer
    // the next one, again no sooner than the minimum.
    for (bool silent : {false, true}) {
        std::optional<bool> answer;
        device->Authenticate(silent, [&](bool ok) { answer = ok; });
        int frames = Settle(*device);
        EXPECT_EQ(answer, false);
        EXPECT_GE(frames, GetParam().minimumFrames);
        EXPECT_FALSE(device->IsAuthenticated());
    }
}

// The case name becomes part of the test name, so it has to be unique and made of characters that
// gtest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Faults, SignInFaultTest,
                         ::testing::Values(SignInFaultCase{"Refuse", SignInFault::Refuse, 9},
                                           SignInFaultCase{"Fail", SignInFault::Fail, 9},
                                           SignInFaultCase{"Timeout", SignInFault::Timeout, 69}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalPlayGamesTest, AddedLatencyDelaysEveryAnswer) {
    PlayGamesFaults faults;
    faults.latencyMs = 1000;
    auto device = Device("a.json", "Ada", faults);
    std::optional<bool> answer;
    device->Authenticate(false, [&](bool ok) { answer = ok; });
    // 1000 ms is 60 frames of 1/60 s. Settle runs inside this check, so the answer can be examined
    // only after it.
    EXPECT_GE(Settle(*device), 60);
    EXPECT_EQ(answer, true);
}

// Ada reports 500 and then 300 points and keeps 500, behind Bo's 800. On the time board the order
// is reversed: Ada's 7000 replaces her 9000 and ranks ahead of Bo's 8000.
TEST_F(LocalPlayGamesTest, ScoresKeepEachPlayersBestAndRankIt) {
    auto ada = Device("a.json", "Ada");
    auto bo = Device("b.json", "Bo");
    ASSERT_TRUE(SignIn(*ada, false));
    ASSERT_TRUE(SignIn(*bo, false));
    EXPECT_TRUE(Report(*ada, kPointsBoard, 500));
    EXPECT_TRUE(Report(*ada, kPointsBoard, 300)) << "a worse score is taken, not kept";
    EXPECT_TRUE(Report(*bo, kPointsBoard, 800));
    EXPECT_TRUE(Report(*ada, kTimeBoard, 9000));
    EXPECT_TRUE(Report(*ada, kTimeBoard, 7000));
    EXPECT_TRUE(Report(*bo, kTimeBoard, 8000));

    auto points =
        Scores(*ada, kPointsBoard, LeaderboardStart::TopScores, 10, LeaderboardTimeSpan::AllTime);
    ASSERT_TRUE(points.valid);
    ASSERT_EQ(points.scores.size(), 2u);
    EXPECT_EQ(points.scores[0].userId, bo->PlayerId());
    EXPECT_EQ(points.scores[0].value, 800);
    EXPECT_EQ(points.scores[1].value, 500);
    // playerScore is the entry of the player who asks, here Ada with 500. Ranks count from 1, so
    // second place is rank 2 although its index is 1.
    ASSERT_TRUE(points.playerScore.has_value());
    EXPECT_EQ(points.playerScore->rank, 2);
    EXPECT_EQ(points.totalEntries, 2);

    // Times: the smaller ranks first.
    auto times =
        Scores(*bo, kTimeBoard, LeaderboardStart::TopScores, 10, LeaderboardTimeSpan::Weekly);
    // The scores were reported moments ago, so the weekly board holds them too. This time Bo asks,
    // which makes playerScore his 8000.
    ASSERT_EQ(times.scores.size(), 2u);
    EXPECT_EQ(times.scores[0].value, 7000);
    EXPECT_EQ(times.playerScore->rank, 2);

    std::vector<PlayerProfile> profiles;
    // An id without an account is left out of the answer instead of getting an empty profile.
    // Three ids go in and two profiles come back, in the order asked for: Bo, then Ada.
    ada->LoadUsers({bo->PlayerId(), "g-nobody", ada->PlayerId()},
                   [&](const std::vector<PlayerProfile>& p) { profiles = p; });
    Settle(*ada);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles[0].userName, "Bo");
    EXPECT_EQ(profiles[1].userName, "Ada");
    ASSERT_NE(profiles[0].image, nullptr);
    // The picture depends on the name alone, so generating it again for "Bo" must give the same
    // pixels.
    EXPECT_EQ(profiles[0].image->pixels(), GenerateProfilePicture("Bo")->pixels());
}

TEST_F(LocalPlayGamesTest, TheWeeklyBoardStartsEmptyEachWeek) {
    std::string error;
    // The clock goes from Sunday noon to one second past midnight on Monday, both in UTC. The
    // score is then about twelve hours old but already belongs to the week before.
    WallClock::SetFixed(*Iso8601::Parse("2026-12-20T12:00:00Z", error));  // a Sunday
    auto ada = Device("a.json", "Ada");
    ASSERT_TRUE(SignIn(*ada, false));
    EXPECT_TRUE(Report(*ada, kPointsBoard, 500));
    WallClock::SetFixed(*Iso8601::Parse("2026-12-21T00:00:01Z", error));  // Monday
    auto weekly =
        Scores(*ada, kPointsBoard, LeaderboardStart::TopScores, 5, LeaderboardTimeSpan::Weekly);
    // An empty board is still a valid answer. `valid` is false when the request itself failed, as
    // it does for a signed-out device.
    EXPECT_TRUE(weekly.valid);
    EXPECT_TRUE(weekly.scores.empty());
    EXPECT_FALSE(weekly.playerScore.has_value());
    // 100 is below Ada's 500 but is her best of the new week. The weekly page must show it while
    // the all-time page keeps 500.
    EXPECT_TRUE(Report(*ada, kPointsBoard, 100));
    weekly =
        Scores(*ada, kPointsBoard, LeaderboardStart::TopScores, 5, LeaderboardTimeSpan::Weekly);
    ASSERT_EQ(weekly.scores.size(), 1u);
    EXPECT_EQ(weekly.scores[0].value, 100);
    auto allTime =
        Scores(*ada, kPointsBoard, LeaderboardStart::TopScores, 5, LeaderboardTimeSpan::AllTime);
    EXPECT_EQ(allTime.playerScore->value, 500);
    // The fixed time is shared by the whole process, so it has to be cleared or later tests would
    // run on that Monday.
    WallClock::ClearOverride();
}

TEST_F(LocalPlayGamesTest, APlayerCentredPageHoldsThePlayer) {
    std::vector<std::shared_ptr<LocalPlayGames>> players;
    // Player i scores 1000 - 10 * i and so has rank i + 1: P0 leads with 1000 and P11 is last with
    // 890. Each has its own session file and name, which gives twelve separate accounts.
    for (int i = 0; i < 12; ++i) {
        players.push_back(Device("p" + std::to_string(i) + ".json", "P" + std::to_string(i)));
        ASSERT_TRUE(SignIn(*players.back(), false));
        ASSERT_TRUE(Report(*players.back(), kPointsBoard, 1000 - i * 10));
    }
    auto page = Scores(*players[7], kPointsBoard, LeaderboardStart::PlayerCentered, 5,
                       LeaderboardTimeSpan::AllTime);
    ASSERT_EQ(page.scores.size(), 5u);
    // players[7] has 930 points and rank 8. A page of five centred on that rank runs from 6 to 10,
    // which puts the player at index 2.
    EXPECT_EQ(page.scores[0].rank, 6);
    EXPECT_EQ(page.scores[2].userId, players[7]->PlayerId());
    auto bottom = Scores(*players[11], kPointsBoard, LeaderboardStart::PlayerCentered, 5,
                         LeaderboardTimeSpan::AllTime);
    ASSERT_EQ(bottom.scores.size(), 5u);
    // Centring on rank 12 would ask for ranks 10 to 14, but the board ends at 12. The page moves
    // up to 8 to 12, so it still has five rows and still holds the player.
    EXPECT_EQ(bottom.scores.back().rank, 12);
}

// The signed-out requests come first. After the sign-in, the unknown board name is the one
// remaining reason for a refusal, and that case is also logged.
TEST_F(LocalPlayGamesTest, SignedOutOrUnknownBoardsAnswerWithoutData) {
    ScopedLogCapture log;
    auto device = Device("a.json", "Ada");
    EXPECT_FALSE(Report(*device, kPointsBoard, 5));
    EXPECT_FALSE(
        Scores(*device, kPointsBoard, LeaderboardStart::TopScores, 1, LeaderboardTimeSpan::AllTime)
            .valid);
    ASSERT_TRUE(SignIn(*device, false));
    EXPECT_FALSE(Report(*device, "no_such_board", 5));
    EXPECT_TRUE(log->Contains("Play games: no leaderboard no_such_board"));
}

// Takes one slot from refused opens through its first commit, then shows that two refused commits
// leave its content alone.
TEST_F(LocalPlayGamesTest, ASavedGameIsCreatedOnOpenAndReadBackAfterACommit) {
    auto device = Device("a.json", "Ada");
    Open(*device, "Slot", SavedGameStatus::AuthenticationError);
    ASSERT_TRUE(SignIn(*device, false));
    // The name is checked once the device is signed in; the signed-out open above ends in
    // AuthenticationError.
    Open(*device, "bad name/..", SavedGameStatus::BadInputError);
    SavedGameMetadata opened = Open(*device, "Slot_1");
    EXPECT_TRUE(opened.isOpen);
    // Version 0 marks a slot without a commit. The first commit makes it 1, as the next open
    // shows.
    EXPECT_EQ(opened.version, 0);
    EXPECT_TRUE(Read(*device, opened).empty());
    EXPECT_EQ(Commit(*device, opened, "<first>"), SavedGameStatus::Success);
    SavedGameMetadata again = Open(*device, "Slot_1");
    EXPECT_EQ(again.version, 1);
    EXPECT_EQ(Text(Read(*device, again)), "<first>");
    // A copy of a good handle with just the flag cleared, so the refusal can come from nothing but
    // isOpen.
    SavedGameMetadata closed = again;
    closed.isOpen = false;
    EXPECT_EQ(Commit(*device, closed, "x"), SavedGameStatus::BadInputError);
    // One byte over the limit. The handle itself is still good, so the size is what gets the
    // commit refused.
    EXPECT_EQ(Commit(*device, again, std::string(LocalPlayGames::kMaxSavedGameBytes + 1, 'x')),
              SavedGameStatus::BadInputError);
    EXPECT_EQ(Text(Read(*device, Open(*device, "Slot_1"))), "<first>");
}

// Both accounts use the slot name "Slot". Bo's open creates an empty slot of his own instead of
// finding Ada's.
TEST_F(LocalPlayGamesTest, AccountsDoNotSeeEachOthersSavedGames) {
    auto ada = Device("a.json", "Ada");
    auto bo = Device("b.json", "Bo");
    ASSERT_TRUE(SignIn(*ada, false));
    ASSERT_TRUE(SignIn(*bo, false));
    ASSERT_EQ(Commit(*ada, Open(*ada, "Slot"), "ada's"), SavedGameStatus::Success);
    EXPECT_TRUE(Read(*bo, Open(*bo, "Slot")).empty());
}

// The played times that two devices send with their commits, and the text that must be in the slot
// afterwards.
struct ConflictCase {
    const char* name;
    // Milliseconds; 0 means that the commit carries no played time.
    int64_t firstPlayed;
    int64_t secondPlayed;
    const char* kept;
};

class SavedGameConflictTest : public LocalPlayGamesTest,
                              public ::testing::WithParamInterface<ConflictCase> {};

// Two session files with the same player name are two devices of one account. Both open version 0;
// the phone's commit moves the slot on, so the tablet then commits from a version that is no
// longer current. The longer played time decides, for example 5000 against 1000 keeps the phone's
// data. Without played times the later commit wins.
TEST_P(SavedGameConflictTest, TwoDevicesCommittingFromOneVersion) {
    auto phone = Device("phone.json", "Ada");
    auto tablet = Device("tablet.json", "Ada");
    ASSERT_TRUE(SignIn(*phone, false));
    ASSERT_TRUE(SignIn(*tablet, false));
    // Both opens must come before either commit. Opening the tablet's handle after the phone's
    // commit would give it the new version, and there would be no conflict.
    SavedGameMetadata fromPhone = Open(*phone, "Slot");
    SavedGameMetadata fromTablet = Open(*tablet, "Slot");
    SavedGameMetadataUpdate first;
    if (GetParam().firstPlayed > 0) {
        first.totalTimePlayedMs = GetParam().firstPlayed;
    }
    SavedGameMetadataUpdate second;
    if (GetParam().secondPlayed > 0) {
        second.totalTimePlayedMs = GetParam().secondPlayed;
    }
    // Capturing starts after the sign-ins and opens, so the count below covers just the commits
    // and the final read.
    ScopedLogCapture log;
    EXPECT_EQ(Commit(*phone, fromPhone, "phone", first), SavedGameStatus::Success);
    // The status is Success even when the tablet loses, so a caller cannot tell from it whether
    // its own data was kept.
    EXPECT_EQ(Commit(*tablet, fromTablet, "tablet", second), SavedGameStatus::Success);
    EXPECT_EQ(Text(Read(*phone, Open(*phone, "Slot"))), GetParam().kept);
    EXPECT_EQ(log->Messages(LogLevel::Info).size(), 1u) << "the conflict is logged once";
}

INSTANTIATE_TEST_SUITE_P(
    Resolution, SavedGameConflictTest,
    ::testing::Values(ConflictCase{"NoPlayedTimeTheLaterCommitWins", 0, 0, "tablet"},
                      ConflictCase{"TheLongerPlayedTimeStays", 5000, 1000, "phone"},
                      ConflictCase{"TheLongerPlayedTimeWins", 1000, 5000, "tablet"}),
    [](const auto& info) { return std::string(info.param.name); });

// One faulty request type and the status text its caller should see.
struct SavedGameFaultCase {
    const char* name;
    // A pointer to member chooses which field of PlayGamesFaults the test sets, so one test body
    // serves open, read and commit.
    FaultMode PlayGamesFaults::*fault;
    FaultMode mode;
    const char* status;
};

class SavedGameFaultTest : public LocalPlayGamesTest,
                           public ::testing::WithParamInterface<SavedGameFaultCase> {};

// Runs open, read and commit in turn with one of them faulty. Each step needs the one before it to
// succeed, so `status` ends up holding the first failure.
TEST_P(SavedGameFaultTest, ReportsTheStatusAndKeepsTheSlot) {
    auto device = Device("a.json", "Ada");
    ASSERT_TRUE(SignIn(*device, false));
    // Stored before the faults are set, so there is known content for the failing request to leave
    // alone.
    ASSERT_EQ(Commit(*device, Open(*device, "Slot"), "kept"), SavedGameStatus::Success);
    PlayGamesFaults faults;
    // Keeps the timeout cases short: 150 ms of latency plus 500 ms is about 39 frames, far below
    // Settle's limit.
    faults.timeoutMs = 500;
    faults.*(GetParam().fault) = GetParam().mode;
    device->SetFaults(faults);

    // Starts as the one value no case expects, so a fault without effect lets the chain run to its
    // end and fails the check.
    std::string status = "Success";
    SavedGameMetadata opened;
    device->OpenSavedGame("Slot", [&](SavedGameStatus s, const SavedGameMetadata& m) {
        status = StatusName(s);
        opened = m;
    });
    Settle(*device);
    if (status == "Success") {
        device->ReadSavedGame(opened, [&](SavedGameStatus s, const std::vector<uint8_t>&) {
            status = StatusName(s);
        });
        Settle(*device);
    }
    if (status == "Success") {
        // In the commit cases this request does reach the service, and its "new" must not replace
        // "kept".
        device->CommitSavedGame(
            opened, {}, {'n', 'e', 'w'},
            [&](SavedGameStatus s, const SavedGameMetadata&) { status = StatusName(s); });
        Settle(*device);
    }
    EXPECT_EQ(status, GetParam().status);
    // The faults have to be cleared first, or the open and read that examine the slot would fail
    // as well.
    device->SetFaults({});
    EXPECT_EQ(Text(Read(*device, Open(*device, "Slot"))), "kept");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SavedGameFaultTest,
    ::testing::Values(
        SavedGameFaultCase{"OpenFails", &PlayGamesFaults::open, FaultMode::Fail, "InternalError"},
        SavedGameFaultCase{"OpenTimesOut", &PlayGamesFaults::open, FaultMode::Timeout,
                           "TimeoutError"},
        SavedGameFaultCase{"ReadFails", &PlayGamesFaults::read, FaultMode::Fail, "InternalError"},
        SavedGameFaultCase{"CommitFails", &PlayGamesFaults::commit, FaultMode::Fail,
                           "InternalError"},
        SavedGameFaultCase{"CommitTimesOut", &PlayGamesFaults::commit, FaultMode::Timeout,
                           "TimeoutError"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only reportScore is faulty, so the sign-in still works. With the fault cleared the board shows
// no entry for Ada: the failed report stored nothing.
TEST_F(LocalPlayGamesTest, AFailingScoreReportAnswersFalse) {
    PlayGamesFaults faults;
    faults.reportScore = FaultMode::Fail;
    auto device = Device("a.json", "Ada", faults);
    ASSERT_TRUE(SignIn(*device, false));
    EXPECT_FALSE(Report(*device, kPointsBoard, 10));
    device->SetFaults({});
    EXPECT_FALSE(
        Scores(*device, kPointsBoard, LeaderboardStart::TopScores, 1, LeaderboardTimeSpan::AllTime)
            .playerScore.has_value());
}

// The records come in the project's order. Nothing has been earned yet, so the states follow from
// the project alone: the plain achievement is Revealed and the hidden one Hidden, with its 10
// steps.
TEST_F(LocalPlayGamesTest, AchievementRecordsFollowTheProject) {
    auto device = Device("a.json", "Ada");
    ASSERT_TRUE(SignIn(*device, false));
    std::vector<AchievementRecord> records;
    device->LoadAchievements([&](const std::vector<AchievementRecord>& r) { records = r; });
    Settle(*device);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].title, "Plain");
    EXPECT_EQ(records[0].state, AchievementRecord::State::Revealed);
    EXPECT_EQ(records[1].state, AchievementRecord::State::Hidden);
    EXPECT_EQ(records[1].totalSteps, 10);
}

TEST_F(LocalPlayGamesTest, TwoDevicesWriteTheSameFileAtOnce) {
    // Two connections on their own threads, as two running copies of the game: every write
    // waits for the other's lock instead of failing.
    auto phone = Device("phone.json", "Ada");
    auto tablet = Device("tablet.json", "Bo");
    ASSERT_TRUE(SignIn(*phone, false));
    ASSERT_TRUE(SignIn(*tablet, false));
    // Both devices' callbacks add to one plain int. They run while Settle delivers answers on this
    // thread, so it needs no lock.
    int taken = 0;
    // The requests are queued without running frames in between, which lets both workers write at
    // the same time. Two reports in each of 40 rounds make the 80 answers expected below.
    for (int i = 0; i < 40; ++i) {
        phone->ReportScore(kPointsBoard, i, [&](bool ok) { taken += ok ? 1 : 0; });
        tablet->ReportScore(kPointsBoard, i, [&](bool ok) { taken += ok ? 1 : 0; });
    }
    Settle(*phone);
    Settle(*tablet);
    EXPECT_EQ(taken, 80);
    auto scores =
        Scores(*phone, kPointsBoard, LeaderboardStart::TopScores, 5, LeaderboardTimeSpan::AllTime);
    EXPECT_EQ(scores.scores.size(), 2u);
    // Both players end with 39 as their best, so they tie. The value is checked and not whose
    // entry comes first.
    EXPECT_EQ(scores.scores[0].value, 39);
}

TEST_F(LocalPlayGamesTest, AServiceFolderThatCannotBeUsedFailsEveryRequest) {
    ScopedLogCapture log;
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // device tries to use that path as a folder.
    std::ofstream(_dir.Path() / "service") << "a file where the folder should be";
    auto device = Device("a.json", "Ada");
    EXPECT_FALSE(SignIn(*device, false));
    EXPECT_FALSE(log->Messages(LogLevel::Error).empty());
}

// Calls the generator twice for one name, so its output may depend on nothing that changes between
// calls, such as time or chance.
TEST(ProfilePictureTest, TheSameNameGivesTheSamePicture) {
    auto ada = GenerateProfilePicture("Ada");
    EXPECT_EQ(ada->width(), 96);
    EXPECT_EQ(ada->pixels(), GenerateProfilePicture("Ada")->pixels());
    EXPECT_NE(ada->pixels(), GenerateProfilePicture("Bo")->pixels());
}

// CheckPlayerName returns an empty string for a usable name and a message otherwise. A name of 41
// characters is already too long, and the default name must pass the same check.
TEST(PlayerNameTest, NamesAreCheckedAndTheLoginNameIsUsable) {
    EXPECT_EQ(LocalPlayGames::CheckPlayerName("Ada Lovelace"), "");
    EXPECT_NE(LocalPlayGames::CheckPlayerName(""), "");
    EXPECT_NE(LocalPlayGames::CheckPlayerName("tab\there"), "");
    EXPECT_NE(LocalPlayGames::CheckPlayerName(std::string(41, 'x')), "");
    EXPECT_EQ(LocalPlayGames::CheckPlayerName(LocalPlayGames::DefaultPlayerName()), "");
}

// The members of `playGames` are read and unknown ones reported with their path. The `ads` group
// brings no warning although nothing here reads it, while the unknown group `weather` does.
TEST(PlayGamesFaultsTest, ParsesEveryMemberAndWarnsAboutTheRest) {
    std::vector<std::string> warnings;
    PlayGamesFaults faults = PlayGamesFaults::Parse(
        R"({"playGames": {"latencyMs": 400, "timeoutMs": 50, "signIn": "refuse",
            "open": "timeout", "read": "fail", "commit": "fail", "reportScore": "fail",
            "loadScores": "timeout", "noPictures": true, "colour": "blue", "open2": 1,
            "loadAchievements": "fail", "achievements": "timeout"},
           "ads": {"fillRate": 0.5}, "weather": {}})",
        warnings);
    EXPECT_EQ(faults.latencyMs, 400);
    EXPECT_EQ(faults.timeoutMs, 50);
    EXPECT_EQ(faults.signIn, SignInFault::Refuse);
    EXPECT_EQ(faults.open, FaultMode::Timeout);
    EXPECT_EQ(faults.read, FaultMode::Fail);
    EXPECT_EQ(faults.commit, FaultMode::Fail);
    EXPECT_EQ(faults.reportScore, FaultMode::Fail);
    EXPECT_EQ(faults.loadScores, FaultMode::Timeout);
    EXPECT_TRUE(faults.noPictures);
    EXPECT_EQ(faults.loadAchievements, FaultMode::Fail);
    EXPECT_EQ(faults.achievements, FaultMode::Timeout);
    // The order is part of the check: the unknown top-level member comes first, although it stands
    // last in the text.
    EXPECT_EQ(warnings,
              (std::vector<std::string>{"faults.json: unknown member \"weather\"",
                                        "faults.json: unknown member \"playGames.colour\"",
                                        "faults.json: unknown member \"playGames.open2\""}));
}

// A number out of range, an unknown word and a value of the wrong type each give one warning and
// leave the default in place, for example 150 ms of latency.
TEST(PlayGamesFaultsTest, BadValuesKeepTheirDefaults) {
    std::vector<std::string> warnings;
    PlayGamesFaults faults = PlayGamesFaults::Parse(
        R"({"playGames": {"latencyMs": -1, "signIn": "maybe", "commit": 3}})", warnings);
    EXPECT_EQ(faults.latencyMs, 150);
    EXPECT_EQ(faults.signIn, SignInFault::None);
    EXPECT_EQ(faults.commit, FaultMode::None);
    EXPECT_EQ(warnings.size(), 3u);
    // Cleared so that the count below belongs to the second parse alone.
    warnings.clear();
    PlayGamesFaults::Parse("not json", warnings);
    EXPECT_EQ(warnings.size(), 1u);
}

// A folder without faults.json gives the defaults. Once the file exists, the next Load picks it
// up.
TEST(PlayGamesFaultsTest, TheServiceFolderFileIsRead) {
    prefs_test::TempDir dir;
    EXPECT_EQ(PlayGamesFaults::Load(dir.Path()).signIn, SignInFault::None);
    std::ofstream(dir.Path() / "faults.json") << R"({"playGames": {"signIn": "fail"}})";
    EXPECT_EQ(PlayGamesFaults::Load(dir.Path()).signIn, SignInFault::Fail);
}

}  // namespace
