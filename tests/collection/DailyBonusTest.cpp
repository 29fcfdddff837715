// The daily bonus decided on local calendar dates, through the start-up wait run as frames.
#include "collection/DailyBonusManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "collection/Bank.h"
#include "config/RemoteConfigManager.h"
#include "persistence/CloudSaveData.h"
#include "persistence/DateTime.h"
#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "persistence/PackedDate.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/os/Iso8601.h"
#include "platform/os/ScopedTimeZone.h"
#include "platform/os/WallClock.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using namespace std::chrono;

// A text that does not parse marks the test as failed but does not stop it: the caller goes on
// with the epoch, so later date mismatches in the same test may only follow from this one.
UtcTime Instant(const std::string& iso) {
    std::string error;
    auto parsed = Iso8601::Parse(iso, error);
    EXPECT_TRUE(parsed) << iso << ": " << error;
    return parsed.value_or(UtcTime{});
}

// A stored text: "utc:ISO" packs a UTC instant, "day:Y-M-D" a local midnight, anything else is
// stored as it is.
std::string StoredText(const std::string& form) {
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. Both tags are four characters long, which is why substr(4) leaves just the date.
    if (form.rfind("utc:", 0) == 0) {
        return PackedDate::ToText(*DateTime::FromUtc(Instant(form.substr(4))));
    }
    if (form.rfind("day:", 0) == 0) {
        // The date is read as if it were midnight UTC, and its count since the epoch is then
        // relabelled as local time without any zone shift. So "day:2026-12-23" means 00:00 on the
        // 23rd on the local calendar, in whichever zone the test has set.
        return PackedDate::ToText(*DateTime::FromLocal(
            LocalTime{Instant(form.substr(4) + "T00:00:00Z").time_since_epoch()}));
    }
    return form;
}

// Frames advance by a fixed step, not by real time, so the start-up wait takes the same number of
// frames on any machine.
void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
}

// Past the two-second wait for a cloud record.
constexpr int kPastTheWait = 150;

// Puts the stored state in place before DailyBonusManager::Init, and completes a default
// configuration fetch with no text. No frame is run here, so the caller can still change settings,
// note balances or raise a cloud record before the bonus is decided.
void Start(const char* ltp, const char* day, int level) {
    if (*ltp != '\0') {
        PreferenceKeys::Write(PreferenceKeys::LastTimePlayed, StoredText(ltp));
    }
    // An empty text leaves the key absent, which is a different case from a key holding text that
    // cannot be read, such as "12x".
    if (*day != '\0') {
        PreferenceKeys::Write(PreferenceKeys::LastDailyBonusDay, StoredText(day));
    }
    PreferenceKeys::Write(PreferenceKeys::BonusLevel, level);
    Bank::Init();
    RemoteConfigManager::Init();
    RemoteConfigManager::FetchCompleted(ConfigOrigin::Default, "");
    DailyBonusManager::Init();
}

// One start of the game: what was stored, the zone and the moment of the start, then what must be
// left behind. An unpaid start keeps its level, while a paid one can raise it, lower it or, at the
// cap, leave it alone.
struct DayCase {
    const char* name;
    const char* zone;
    const char* ltp;  // "" : never stored
    const char* day;  // "" : never stored
    const char* now;  // UTC
    int level;
    bool paid;
    int levelAfter;
    const char* dayAfter;  // the stored day after the start
};

class BonusDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(BonusDay, PaysOncePerLocalCalendarDay) {
    const DayCase& c = GetParam();
    // The zone must be set before any text is built or the manager starts, because the "day:"
    // forms and the bonus decision both depend on the local calendar. It stays in force until the
    // end of the test, so the expected texts below are built in the same zone.
    ScopedTimeZone zone(c.zone);
    WallClock::SetFixed(Instant(c.now));
    // Capturing begins before Start, so an error logged during initialisation counts as well as
    // one logged in the frames.
    ScopedLogCapture log;
    Start(c.ltp, c.day, c.level);
    RunFrames(kPastTheWait);
    // The checks below only mean something once the start-up step has run, so the test stops here
    // if it has not.
    ASSERT_TRUE(DailyBonusManager::startupDone());
    EXPECT_EQ(DailyBonusManager::lastPayment() != nullptr, c.paid);
    EXPECT_EQ(DailyBonusManager::bonusLevel(), c.levelAfter);
    // The stored day moves to the local date of the start even when nothing is paid: on a first
    // start it is created, and after the clock was set back a week it goes back from the 24th to
    // the 17th.
    EXPECT_EQ(PreferenceKeys::Read(PreferenceKeys::LastDailyBonusDay), StoredText(c.dayAfter));
    // The start is recorded as the last time played, whatever was paid.
    EXPECT_EQ(PreferenceKeys::Read(PreferenceKeys::LastTimePlayed),
              PackedDate::ToText(*DateTime::FromUtc(Instant(c.now))));
    // Texts that cannot be parsed are among the cases, so this also requires that they are handled
    // without an error in the log.
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
}

// Missed days lower the level instead of adding one: level 10 last played on the 21st becomes 2 on
// the 24th, and level 7 last played on the 20th becomes 1. An unreadable last-played text still
// pays but ends at level 1, whereas an unreadable bonus day pays nothing, keeps level 5 and is
// replaced by the current day. In SpringDstDay only 22 hours and 40 minutes pass between the two
// starts, yet the local date changes, so it pays; a rule counting 24 hours would fail there.
INSTANTIATE_TEST_SUITE_P(
    Days, BonusDay,
    ::testing::Values(
        DayCase{"FirstStartEver", "UTC", "", "", "2026-12-24T10:00:00Z", 0, false, 0,
                "day:2026-12-24"},
        DayCase{"NextDayFromLevel0", "UTC", "utc:2026-12-23T10:00:00Z", "day:2026-12-23",
                "2026-12-24T10:00:00Z", 0, true, 1, "day:2026-12-24"},
        DayCase{"SameDay", "UTC", "utc:2026-12-24T08:00:00Z", "day:2026-12-24",
                "2026-12-24T20:00:00Z", 3, false, 3, "day:2026-12-24"},
        // 21:00 on the 23rd, then 07:00 on the 24th in California: one UTC date, two local.
        DayCase{"UtcMinus8NextMorning", "America/Los_Angeles", "utc:2026-12-24T05:00:00Z",
                "day:2026-12-23", "2026-12-24T15:00:00Z", 4, true, 5, "day:2026-12-24"},
        // 23:30 on the 23rd in California is already the 24th in UTC: still the same day.
        DayCase{"UtcMinus8SameEvening", "America/Los_Angeles", "utc:2026-12-24T05:00:00Z",
                "day:2026-12-23", "2026-12-24T07:30:00Z", 4, false, 4, "day:2026-12-23"},
        // 22:00 on the 23rd, then 07:00 on the 24th in Brisbane: both on the 23rd in UTC.
        DayCase{"UtcPlus10Morning", "Australia/Brisbane", "utc:2026-12-23T12:00:00Z",
                "day:2026-12-23", "2026-12-23T21:00:00Z", 2, true, 3, "day:2026-12-24"},
        // 8 March 2026 lasts 23 hours in California: 00:30 on the 8th to 00:10 on the 9th.
        DayCase{"SpringDstDay", "America/Los_Angeles", "utc:2026-03-08T08:30:00Z", "day:2026-03-08",
                "2026-03-09T07:10:00Z", 6, true, 7, "day:2026-03-09"},
        DayCase{"ClockSetBackAWeek", "UTC", "utc:2026-12-24T10:00:00Z", "day:2026-12-24",
                "2026-12-17T10:00:00Z", 5, false, 5, "day:2026-12-17"},
        DayCase{"TwoMissedDays", "UTC", "utc:2026-12-21T10:00:00Z", "day:2026-12-21",
                "2026-12-24T10:00:00Z", 10, true, 2, "day:2026-12-24"},
        DayCase{"FourDaysFromLevel7", "UTC", "utc:2026-12-20T10:00:00Z", "day:2026-12-20",
                "2026-12-24T10:00:00Z", 7, true, 1, "day:2026-12-24"},
        DayCase{"LastPlayedInTheFuture", "UTC", "utc:2027-01-05T10:00:00Z", "day:2026-12-23",
                "2026-12-24T10:00:00Z", 4, true, 5, "day:2026-12-24"},
        DayCase{"UnparseableLastPlayed", "UTC", "yesterday", "day:2026-12-23",
                "2026-12-24T10:00:00Z", 5, true, 1, "day:2026-12-24"},
        DayCase{"UnparseableBonusDay", "UTC", "utc:2026-12-23T10:00:00Z", "12x",
                "2026-12-24T10:00:00Z", 5, false, 5, "day:2026-12-24"},
        DayCase{"CappedLevel", "UTC", "utc:2026-12-23T10:00:00Z", "day:2026-12-23",
                "2026-12-24T10:00:00Z", 14, true, 14, "day:2026-12-24"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DailyBonusTest, TheNextDayFromLevel0PaysOneFragment) {
    WallClock::SetFixed(Instant("2026-12-24T10:00:00Z"));
    Start("utc:2026-12-23T10:00:00Z", "day:2026-12-23", 0);
    // The balances are read after Start has initialised the bank but before any frame runs, so the
    // differences below hold only what the start-up step paid.
    const int32_t coins = Bank::coinsAmount();
    const int32_t fragments = Bank::fragmentsAmount();
    RunFrames(kPastTheWait);
    EXPECT_EQ(Bank::coinsAmount(), coins);
    EXPECT_EQ(Bank::fragmentsAmount(), fragments + 1);
    ASSERT_NE(DailyBonusManager::lastPayment(), nullptr);
    EXPECT_EQ(DailyBonusManager::lastPayment()->awardedFragments, 1);
    EXPECT_FALSE(DailyBonusManager::lastPayment()->maxedOut);
}

TEST(DailyBonusTest, ACappedLevelIsMarkedAndAnnounced) {
    WallClock::SetFixed(Instant("2026-12-24T10:00:00Z"));
    int announced = 0;
    // Subscribing before Start means no announcement can be missed. The handler holds a reference
    // to the local counter, so it has to be unsubscribed before the test returns.
    auto token = DailyBonusManager::OnRewardAvailable.Subscribe([&](BonusReward& reward) {
        ++announced;
        EXPECT_EQ(reward.bonusLevel, 14);
        EXPECT_TRUE(reward.maxedOut);
        EXPECT_GE(reward.awardedCoins, 110);
        EXPECT_LT(reward.awardedCoins, 140);
    });
    Start("utc:2026-12-23T10:00:00Z", "day:2026-12-23", 14);
    RunFrames(kPastTheWait);
    // The expectations inside the handler run only if it is called, so this count keeps the test
    // from passing without them. It also rules out a second announcement.
    EXPECT_EQ(announced, 1);
    DailyBonusManager::OnRewardAvailable.Unsubscribe(token);
}

TEST(DailyBonusTest, TheLevelIsCappedByTheHighestRewardEvenWhenTheSettingAllowsMore) {
    WallClock::SetFixed(Instant("2026-12-24T10:00:00Z"));
    Start("utc:2026-12-23T10:00:00Z", "day:2026-12-23", 14);
    // Start has already completed a default fetch. This second one brings the remote setting in
    // before the first frame, so the larger limit of 30 is known when the level is decided, and 14
    // still holds.
    RemoteConfigManager::Init();
    RemoteConfigManager::FetchCompleted(ConfigOrigin::Remote, R"({"MaxBonusLevel": 30})");
    RunFrames(kPastTheWait);
    EXPECT_EQ(DailyBonusManager::bonusLevel(), 14);
    ASSERT_NE(DailyBonusManager::lastPayment(), nullptr);
    EXPECT_TRUE(DailyBonusManager::lastPayment()->maxedOut);
}

TEST(DailyBonusTest, ACloudRecordDuringTheWaitRaisesTheLevelAndTheLastPlayedTime) {
    WallClock::SetFixed(Instant("2026-12-24T10:00:00Z"));
    Start("utc:2026-12-20T10:00:00Z", "day:2026-12-23", 3);
    // Thirty frames leave the start-up wait still running, so the record arrives while it can
    // matter.
    RunFrames(30);
    CloudSaveData record = CloudSaveData::Empty();
    record.bonusLevel = 9;
    record.timeSaved = PackedDate::Pack(*DateTime::FromUtc(Instant("2026-12-23T18:00:00Z")));
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Raise(record);
    // The record ends the wait: the step runs on the next frame.
    RunFrames(2);
    EXPECT_TRUE(DailyBonusManager::startupDone());
    // The result shows that both values of the record were used: its level 9 replaces the stored
    // 3, and its save time on the 23rd replaces the 20th. The gap is then one day, so the level
    // rises to 10 instead of falling.
    EXPECT_EQ(DailyBonusManager::bonusLevel(), 10);
}

TEST(DailyBonusTest, ACloudRecordAfterTheWaitChangesNothing) {
    WallClock::SetFixed(Instant("2026-12-24T10:00:00Z"));
    Start("utc:2026-12-23T10:00:00Z", "day:2026-12-23", 3);
    // By now the wait is over and the bonus has been paid, taking level 3 to 4. The later record
    // with level 9 must not alter that or start another decision.
    RunFrames(180);
    CloudSaveData record = CloudSaveData::Empty();
    record.bonusLevel = 9;
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Raise(record);
    EXPECT_EQ(DailyBonusManager::bonusLevel(), 4);
}

TEST(DailyBonusTest, WithoutRewardAssetsNothingIsPaidAndOneErrorIsLogged) {
    prefs_test::TempDir empty;
    // The empty folder has to become the resource root before Start, so that the manager finds no
    // reward assets when it looks for them.
    Resources::SetRoots({empty.Path()});
    WallClock::SetFixed(Instant("2026-12-24T10:00:00Z"));
    ScopedLogCapture log;
    Start("utc:2026-12-23T10:00:00Z", "day:2026-12-23", 3);
    RunFrames(kPastTheWait);
    EXPECT_EQ(DailyBonusManager::lastPayment(), nullptr);
    EXPECT_EQ(DailyBonusManager::bonusLevel(), 3);
    // The count is exact over 150 frames, so the error must not be repeated on each frame.
    EXPECT_EQ(log->Count("Daily bonus: no reward assets in 'Reward Assets'; nothing is paid"), 1);
}

TEST(DailyBonusTest, ARemoteTablePushesItsRangesIntoTheRewardAssets) {
    WallClock::SetFixed(Instant("2026-12-24T10:00:00Z"));
    Start("", "", 0);
    RemoteConfigManager::Init();
    RemoteConfigManager::FetchCompleted(
        ConfigOrigin::Remote,
        R"({"DailyBonusRewards": [{"coinsRange": {"x": 5, "y": 6}, "fragmentsRange": {"x": 0, "y": 0}}]})");
    // No frame has run since the fetch completed, so the ranges must already be in the assets when
    // that call returns. The single table entry goes to level 1, and level 2, which has no entry,
    // keeps its own range of 10 to 15.
    const auto& assets = DailyBonusManager::rewardAssets();
    EXPECT_EQ(assets.at(1)->coinsRange, (IntPair{5, 6}));
    EXPECT_EQ(assets.at(1)->fragmentsRange, (IntPair{0, 0}));
    EXPECT_EQ(assets.at(2)->coinsRange, (IntPair{10, 15}));
}

}  // namespace
