// The saved-game record: its JSON and byte forms, hostile bytes, and building it from the game.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "collection/Bank.h"
#include "collection/CollectionTestSupport.h"
#include "collection/Compendium.h"
#include "core/GameType.h"
#include "core/PointsGame.h"
#include "persistence/CloudSaveData.h"
#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "persistence/PackedDate.h"

namespace {

// Views the text's memory as bytes without copying, so the text must outlive the span. A C string
// passed in ends at its first NUL.
std::span<const uint8_t> Bytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// A record with every field away from its default, so a field lost in writing or reading shows up
// in a comparison. The negative date checks that the sign survives.
CloudSaveData Sample() {
    CloudSaveData record;
    record.coinsCount = 500;
    record.fragmentsCount = 20;
    record.collectionList = {{"Collectables 0", 2, -7, 3}};
    record.timeLimits = {{"CgkI_limited", "LimitedTime", 120000}};
    record.timeSaved = 42;
    record.bonusLevel = 2;
    return record;
}

// Compares whole strings, so reordering the fields, adding a space or leaving out an empty list
// fails the test.
TEST(CloudSaveDataTest, TheJsonIsCompactWithMembersInFieldOrder) {
    EXPECT_EQ(CloudSaveData::Empty().ToJsonText(),
              R"({"coinsCount":0,"fragmentsCount":0,"collectionList":[],"timeLimits":[],)"
              R"("timeSaved":0,"bonusLevel":0})");
    EXPECT_EQ(Sample().ToJsonText(),
              R"({"coinsCount":500,"fragmentsCount":20,"collectionList":[{"familyName":)"
              R"("Collectables 0","familyIndex":2,"_dateDiscovered":-7,"qty":3}],"timeLimits":)"
              R"([{"leaderboardID":"CgkI_limited","gameTypeName":"LimitedTime",)"
              R"("currentValue":120000}],"timeSaved":42,"bonusLevel":2})");
}

TEST(CloudSaveDataTest, TheByteFormHasNoBracesAndReadsBack) {
    const auto bytes = Sample().ToBytes();
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_EQ(text.front(), '<');
    // The byte form swaps braces for angle brackets, so the outer object starts with '<' and no
    // brace may remain at any depth.
    EXPECT_EQ(text.find_first_of("{}"), std::string::npos);
    EXPECT_EQ(CloudSaveData::FromBytes(bytes), Sample());
}

// The swap works on the whole text, not just the JSON structure. A '>' inside a name is therefore
// indistinguishable from a swapped brace, and reading turns "Odd>Name<" into "Odd}Name{".
TEST(CloudSaveDataTest, AnAngleBracketInANameComesBackAsABrace) {
    CloudSaveData record;
    record.collectionList = {{"Odd>Name<", 0, 0, 1}};
    const auto back = CloudSaveData::FromBytes(record.ToBytes());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->collectionList.at(0).familyName, "Odd}Name{");
}

// The bytes are given in the stored form, with angle brackets for braces. Expected values default
// to 0, so a row names only what it needs, and the rows that are refused stop at the flag.
struct BytesCase {
    const char* name;
    const char* bytes;
    bool readable;
    int32_t coins = 0;
    int32_t fragments = 0;
    size_t items = 0;
    size_t limits = 0;
    int32_t bonusLevel = 0;
};

class CloudBytesTest : public ::testing::TestWithParam<BytesCase> {};

// Totals are clamped to the range 0 to kMax: -7 becomes 0, and 4294967296 becomes kMax instead of
// wrapping to 0. List entries are judged one by one: an item with quantity -3 still counts as an
// entry, while 5 and null are dropped. Of the four time limits only the one with value 9 stays.
TEST_P(CloudBytesTest, ReadsWhatMakesSenseOrRefusesWhatIsNoRecord) {
    const BytesCase& c = GetParam();
    const auto record = CloudSaveData::FromBytes(Bytes(c.bytes));
    ASSERT_EQ(record.has_value(), c.readable);
    // A refused record has no fields to compare, and reading them would dereference an empty
    // optional.
    if (!record) {
        return;
    }
    EXPECT_EQ(record->coinsCount, c.coins);
    EXPECT_EQ(record->fragmentsCount, c.fragments);
    EXPECT_EQ(record->collectionList.size(), c.items);
    EXPECT_EQ(record->timeLimits.size(), c.limits);
    EXPECT_EQ(record->bonusLevel, c.bonusLevel);
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Bytes, CloudBytesTest,
    ::testing::Values(
        BytesCase{"MissingMembersKeepDefaults", R"(<"unknown":[1,2]>)", true, 0, 0, 0, 0, 0},
        BytesCase{"NegativeAndHugeTotalsAreBounded",
                  R"(<"coinsCount":-7,"fragmentsCount":4294967296,"bonusLevel":-2>)", true, 0, kMax,
                  0, 0, 0},
        BytesCase{"BadEntriesAreSkipped",
                  R"(<"collectionList":[<"familyName":"A","qty":-3>,5,null],)"
                  R"("timeLimits":[<"currentValue":-1>,<"currentValue":"x">,)"
                  R"(<"currentValue":4294967296>,<"gameTypeName":"T","currentValue":9>]>)",
                  true, 0, 0, 1, 1, 0},
        // One member of the wrong type is skipped; the rest of the record still counts.
        BytesCase{"WrongTypeOfTotal", R"(<"coinsCount":"many","fragmentsCount":5>)", true, 0, 5},
        BytesCase{"ListNotAList", R"(<"collectionList":<>,"coinsCount":3,"bonusLevel":4>)", true, 3,
                  0, 0, 0, 4},
        BytesCase{"LimitsNotAList", R"(<"timeLimits":7,"coinsCount":3>)", true, 3},
        BytesCase{"NotAnObject", R"([1,2])", false}, BytesCase{"NotJson", "hello", false},
        BytesCase{"Empty", "", false},
        BytesCase{"BadUtf8", "<\"collectionList\":[<\"familyName\":\"\xff\">]>", false}),
    [](const auto& info) { return std::string(info.param.name); });

class CloudRecordBuildTest : public collectiontest::CollectionFixture {};

TEST_F(CloudRecordBuildTest, ARecordHoldsTheLiveStateAndFourLimitsPerTimedMode) {
    Bank::SetCoinsAmount(777);
    Compendium::AddItem(MakeCube(1, 1), 2);
    const auto record = CloudSaveData::GetGameDataForSaving();
    EXPECT_EQ(record.coinsCount, 777);
    // The test sets no fragments, so this is the amount the bank starts with under this fixture.
    EXPECT_EQ(record.fragmentsCount, 10);
    EXPECT_EQ(record.collectionList, Compendium::collectionList());
    // Both sides read the clock, so the check needs it to stand still between the two calls.
    EXPECT_EQ(record.timeSaved, PackedDate::Pack(DateTime::UtcNow()));
    const auto timed = GameType::GetVariableTimedGameTypes();
    // Fatal, because the checks below index the first timed mode.
    ASSERT_FALSE(timed.empty());
    ASSERT_EQ(record.timeLimits.size(), 4 * timed.size());
    const auto& ids = timed[0]->leaderboardIDs();  // cube, fixed cube, sphere, fixed sphere
    EXPECT_EQ(record.timeLimits[0].leaderboardID, ids[0]);
    EXPECT_EQ(record.timeLimits[1].leaderboardID, ids[1]);
    // The record lists the fixed sphere before the plain sphere, the reverse of the ID list, so
    // indexes 2 and 3 cross over here.
    EXPECT_EQ(record.timeLimits[2].leaderboardID, ids[3]);
    EXPECT_EQ(record.timeLimits[3].leaderboardID, ids[2]);
    EXPECT_EQ(record.timeLimits[0].gameTypeName, timed[0]->assetName);
    EXPECT_EQ(record.timeLimits[0].currentValue, timed[0]->DefaultTimeLimit());
}

// Building a record covers all four shapes of each timed mode, and the mode object is shared with
// the running game. The flags are set to the fixed cube, which is neither the first nor the last
// shape in the record, so ending on either of those would show.
TEST_F(CloudRecordBuildTest, TheRunningGameKeepsItsShape) {
    auto type = GameType::GetVariableTimedGameTypes().at(0);
    auto game = Game::Create<PointsGame>();
    game->gameType = type;
    type->isSphere = false;
    type->isFixed = true;
    // The returned record is ignored; only the effect on the game type matters.
    CloudSaveData::GetGameDataForSaving();
    EXPECT_FALSE(type->isSphere);
    EXPECT_TRUE(type->isFixed);
}

// No frames are run, so the callbacks must fire inside the calls themselves. The save without a
// callback must be harmless and adds no answer, which is why two entries are expected from three
// requests. A load that passed a record would add "+record" to its entry.
TEST(CloudSaveSlotTest, SignedOutRequestsEndAtOnceWithNotAuthenticated) {
    std::vector<std::string> answers;
    GPG_AutoCloudSaveSystem::SaveToCloud([&](bool ok, const std::string& message) {
        answers.push_back(std::to_string(ok) + message);
    });
    GPG_AutoCloudSaveSystem::SaveToCloud();
    GPG_AutoCloudSaveSystem::LoadFromCloud(
        [&](bool ok, const std::string& message, const CloudSaveData* record) {
            answers.push_back(std::to_string(ok) + message + (record ? "+record" : ""));
        });
    EXPECT_EQ(answers, (std::vector<std::string>{"0Not authenticated!", "0Not authenticated!"}));
}

}  // namespace
