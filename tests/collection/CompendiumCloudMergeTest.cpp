// Merging a cloud record that the cloud slot hands over: totals, collection and time limits.
#include <gtest/gtest.h>

#include <tuple>

#include "BuildSettings.h"
#include "collection/CollectionTestSupport.h"
#include "collection/Compendium.h"
#include "core/GameType.h"
#include "core/PointsGame.h"
#include "persistence/AES.h"
#include "persistence/CloudSaveData.h"
#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/GPGManager.h"

namespace {

using Entry = std::tuple<std::string, int32_t, int32_t>;

// Flattens the collection to family name, design index and count, in list order. The collection
// date is left out, so tests that add items need not know which date was stored.
std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    for (const auto& item : Compendium::collectionList()) {
        entries.emplace_back(item.familyName, item.familyIndex, item.qty);
    }
    return entries;
}

// Adds a live Compendium to the small catalogue. The tests never call the merge directly: they
// raise CloudDataRetrieved with a record, the Compendium reacts to the event, and the results are
// read back from Compendium, Bank and PlayerPrefs.
class CloudMergeTest : public collectiontest::CollectionFixture {
protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        GameObject::Create("Compendium").AddComponent<Compendium>();
    }
};

// A cloud collection set against the fixed local one, with the entries expected afterwards and
// whether the merge writes the save key. The items in `cloud` hold name, index, date and count,
// while `after` has no date.
struct CollectionCase {
    const char* name;
    std::vector<CollectedItem> cloud;
    std::vector<Entry> after;
    bool saved;
};

class CloudCollectionMergeTest : public CloudMergeTest,
                                 public ::testing::WithParamInterface<CollectionCase> {};

TEST_P(CloudCollectionMergeTest, ReplacesTheCollectionOnlyWhenTheCloudHoldsMore) {
    // The local total is 6 + 4 = 10, the number that the cloud's total has to exceed.
    Compendium::AddItem(MakeCube(0, 0), 6);
    Compendium::AddItem(MakeCube(0, 1), 4);
    CloudSaveData record;
    record.collectionList = GetParam().cloud;
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Raise(record);
    EXPECT_EQ(Entries(), GetParam().after);
    // Adding items above does not write this key, so its presence shows that the merge itself
    // saved.
    EXPECT_EQ(PlayerPrefs::HasKey(Compendium::SaveFileName), GetParam().saved);
    if (GetParam().saved) {
        // Reads the save back the way it was stored, decrypting with the collection password and
        // then parsing. The comparison uses whole items, so dates are covered here although
        // Entries leaves them out.
        const auto stored = AES::Decrypt(PlayerPrefs::GetString(Compendium::SaveFileName),
                                         BuildSettings::kCollectionPassword);
        ASSERT_TRUE(stored);
        EXPECT_EQ(Compendium::CollectionWrapper::FromJsonText(*stored)->collectionList,
                  Compendium::collectionList());
    }
}

// The cloud wins only with a total above 10, and then its list replaces the local one without
// mixing: 6 + 5 = 11 does, 10 does not. Designs outside the catalogue add nothing, such as index 9
// in a family of 4, so that row counts as 1. Repeats of one design are joined into a single entry
// of 11. A count of -5 cannot lift a total of 10 over the limit.
INSTANTIATE_TEST_SUITE_P(
    Totals, CloudCollectionMergeTest,
    ::testing::Values(CollectionCase{"EqualTotalKeepsLocal",
                                     {{"Collectables 1", 0, 0, 10}},
                                     {{"Collectables 0", 0, 6}, {"Collectables 0", 1, 4}},
                                     false},
                      CollectionCase{"SmallerTotalKeepsLocal",
                                     {{"Collectables 1", 0, 0, 9}},
                                     {{"Collectables 0", 0, 6}, {"Collectables 0", 1, 4}},
                                     false},
                      CollectionCase{"LargerTotalReplacesWhole",
                                     {{"Collectables 1", 0, 0, 6}, {"Collectables 0", 1, 0, 5}},
                                     {{"Collectables 1", 0, 6}, {"Collectables 0", 1, 5}},
                                     true},
                      CollectionCase{"UnknownDesignsDoNotCount",
                                     {{"Nowhere", 0, 0, 50},
                                      {"Collectables 0", 9, 0, 50},
                                      {"Collectables 1", 0, 0, 1}},
                                     {{"Collectables 0", 0, 6}, {"Collectables 0", 1, 4}},
                                     false},
                      CollectionCase{"DuplicatesCountOnce",
                                     {{"Collectables 1", 0, 0, 6}, {"Collectables 1", 0, 0, 5}},
                                     {{"Collectables 1", 0, 11}},
                                     true},
                      CollectionCase{"NegativeCountsDoNotInflateTheTotal",
                                     {{"Collectables 1", 0, 0, 10}, {"Collectables 1", 1, 0, -5}},
                                     {{"Collectables 0", 0, 6}, {"Collectables 0", 1, 4}},
                                     false}),
    [](const auto& info) { return std::string(info.param.name); });

// The totals in the cloud record, the totals expected in the bank, and every coin event raised on
// the way. An empty event list means that the merge must leave the coins untouched, not store the
// same value again.
struct TotalsCase {
    const char* name;
    int32_t cloudCoins;
    int32_t cloudFragments;
    int32_t coins;
    int32_t fragments;
    std::vector<int32_t> coinEvents;
};

class CloudTotalsMergeTest : public CloudMergeTest,
                             public ::testing::WithParamInterface<TotalsCase> {};

TEST_P(CloudTotalsMergeTest, OnlyALargerCloudTotalIsTaken) {
    Bank::SetCoinsAmount(500);
    Bank::SetFragmentsAmount(20);
    std::vector<int32_t> coinEvents;
    // Subscribing after the local totals are set keeps their own events out of the list.
    EventSubscription<int32_t> subscription(Bank::CoinsUpdated,
                                            [&](int32_t total) { coinEvents.push_back(total); });
    CloudSaveData record;
    record.coinsCount = GetParam().cloudCoins;
    record.fragmentsCount = GetParam().cloudFragments;
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Raise(record);
    EXPECT_EQ(Bank::coinsAmount(), GetParam().coins);
    EXPECT_EQ(Bank::fragmentsAmount(), GetParam().fragments);
    EXPECT_EQ(coinEvents, GetParam().coinEvents);
}

// The local side holds 500 coins and 20 fragments. Equal totals count as no change and raise
// nothing, while 21 fragments against 20 are enough to be taken.
INSTANTIATE_TEST_SUITE_P(Totals, CloudTotalsMergeTest,
                         ::testing::Values(TotalsCase{"LowerNeverLowers", 300, 5, 500, 20, {}},
                                           TotalsCase{"EqualUnchanged", 500, 20, 500, 20, {}},
                                           TotalsCase{"HigherRaises", 900, 21, 900, 21, {900}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudMergeTest, TimeLimitsGoToTheirVariantAndTheRunningGameKeepsItsShape) {
    auto type = GameType::GetVariableTimedGameTypes().at(0);
    auto game = Game::Create<PointsGame>();
    game->gameType = type;
    // The running game is a fixed sphere, whereas the record's valid limit belongs to another
    // variant. That makes it visible if the merge leaves these flags switched.
    type->isSphere = true;
    type->isFixed = true;
    const auto& ids = type->leaderboardIDs();
    CloudSaveData record;
    // Only the first row can be applied. The second names a mode that does not exist and the third
    // a leaderboard the mode does not have, so neither 5000 nor 7000 may turn up in any variant.
    record.timeLimits = {{ids[1], type->assetName, 123456},
                         {ids[0], "NoSuchMode", 5000},
                         {"unknown-board", type->assetName, 7000}};
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Raise(record);
    EXPECT_TRUE(type->isSphere);
    EXPECT_TRUE(type->isFixed);
    const struct {
        bool sphere;
        bool fixed;
        int64_t limit;
    } kExpected[] = {{false, false, type->_defaultTimeLimit},
                     {false, true, 123456},
                     {true, true, type->_defaultTimeLimit * 2},
                     {true, false, type->_defaultTimeLimit}};
    for (const auto& variant : kExpected) {
        // GetTimeLimitValue picks the variant from these two flags, so they must be set before
        // each read.
        type->isSphere = variant.sphere;
        type->isFixed = variant.fixed;
        EXPECT_EQ(type->GetTimeLimitValue(), variant.limit) << variant.sphere << variant.fixed;
    }
}

TEST_F(CloudMergeTest, AReplacingCloudCollectionKeepsTheDesignsNeitherCatalogueKnows) {
    // The catalogue ends at "Collectables 2", so both "Collectables 9" items are held aside on
    // import. The known local total is therefore 1, and the cloud's known total of 3 beats it.
    Compendium::ImportCollectedItemsList(
        {{"Collectables 9", 0, 3, 2}, {"Collectables 0", 0, 0, 1}, {"Collectables 9", 5, 0, 1}});
    CloudSaveData record;
    record.collectionList = {
        {"Collectables 9", 0, 4, 5}, {"Collectables 8", 1, 0, 1}, {"Collectables 1", 0, 0, 3}};
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Raise(record);
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"Collectables 1", 0, 3}}));
    // One design held on both sides is one find: the larger count and the earlier date.
    EXPECT_EQ(Compendium::heldAsideList(),
              (std::vector<CollectedItem>{{"Collectables 9", 0, 3, 5},
                                          {"Collectables 9", 5, 0, 1},
                                          {"Collectables 8", 1, 0, 1}}));
    // What is sent to the cloud includes the items held aside, so a device that does not know them
    // does not erase them: 1 known and 3 held aside make 4.
    EXPECT_EQ(CloudSaveData::GetGameDataForSaving().collectionList, Compendium::StoredList());
    EXPECT_EQ(Compendium::StoredList().size(), 4u);
}

TEST_F(CloudMergeTest, AnUnreadableCloudRecordRaisesNothing) {
    Compendium::AddItem(MakeCube(0, 0), 6);
    const std::vector<Entry> before = Entries();
    int raised = 0;
    EventSubscription<const CloudSaveData&> subscription(
        GPG_AutoCloudSaveSystem::CloudDataRetrieved, [&](const CloudSaveData&) { ++raised; });
    // Bytes that are not a record decode to nothing, so there is nothing to hand over.
    const std::string bytes = R"(<"coinsCount":lots>)";
    // The text does not open as a JSON object, so FromBytes must return nothing. The span only
    // views `bytes`, which has to outlive the call.
    EXPECT_FALSE(CloudSaveData::FromBytes(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())));
    // A read after sign-in that brings back no record raises nothing and merges nothing.
    GPG_AutoCloudSaveSystem::Init();
    Brisko::GPG::GPGManager::OnGPGAuthenticated.Raise(true);
    // The frame gives work started by the sign-in a chance to finish before the counter is
    // checked.
    Engine::RunFrame(1.0 / 60);
    EXPECT_EQ(raised, 0);
    // 200 is the default of a new player, so the bank was not touched either.
    EXPECT_EQ(Bank::coinsAmount(), 200);
    EXPECT_EQ(Entries(), before);
}

TEST_F(CloudMergeTest, ADestroyedCompendiumNoLongerMerges) {
    Destroy(Compendium::Instance->gameObject());
    // Destruction is completed by running a frame; only then does Instance test as false.
    Engine::RunFrame(1.0 / 60);
    EXPECT_FALSE(Compendium::Instance);
    CloudSaveData record;
    // 5000 would beat the default of 200 if anything were still listening.
    record.coinsCount = 5000;
    GPG_AutoCloudSaveSystem::CloudDataRetrieved.Raise(record);
    EXPECT_EQ(Bank::coinsAmount(), 200);
}

}  // namespace
