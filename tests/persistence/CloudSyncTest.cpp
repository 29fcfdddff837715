// The cloud slot on the local service: the read first after every sign-in, held writes sent
// once after the merge, retries of a failing read, and an account switch that waits for the
// player's choice.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "collection/Bank.h"
#include "collection/CollectionTestSupport.h"
#include "collection/Compendium.h"
#include "persistence/CloudSaveData.h"
#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "persistence/PreferenceKeys.h"
#include "platform/engine/Log.h"
#include "platform/playgames/PlayGamesTestSupport.h"
#include "platform/prefs/PlayerPrefs.h"
#include "services/GPGManager.h"

namespace {

using Brisko::GPG::GPGManager;
using playgames::SavedGameStatus;

// Stands for one phone with its own session. Other devices made by the helpers share its service
// folder, so they see the same accounts and slots without touching the phone's bank or compendium.
class CloudSyncTest : public collectiontest::CollectionFixture {
protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        device = Device("phone.json");
        playgames::PlayGames::Install(device);
        GameObject::Create("Compendium").AddComponent<Compendium>();
        GPG_AutoCloudSaveSystem::Init();
        GameObject::Create("GPGManager").AddComponent<GPGManager>();
        // Drains whatever start-up asked of the service, so each test begins with nothing pending.
        Settle();
    }
    void TearDown() override {
        // Uninstalls the service before the base fixture cleans up. The device member still holds
        // the object until the fixture is destroyed.
        playgames::PlayGames::Install(nullptr);
        CollectionFixture::TearDown();
    }
    std::shared_ptr<playgames::LocalPlayGames> Device(const std::string& session,
                                                      const std::string& player = "Ada") {
        // All devices share the "service" folder, which is the cloud, while each session file
        // keeps one device's sign-in apart from the others.
        return playgames_test::MakeDevice(_dir.Path() / "service", _dir.Path() / session, player);
    }
    /// Frames until the service has answered everything and the announcements are out.
    void Settle() {
        // The frame limit turns an endless exchange into a test failure instead of a hang.
        for (int i = 0; i < 1200; ++i) {
            playgames_test::Frame(*device);
            if (device->pendingAnswers() == 0 && !GPG_AutoCloudSaveSystem::Busy()) {
                // An answer can lead to a new request on the following frame, so one quiet moment
                // is not enough. The loop ends only if nothing is pending after one more frame.
                playgames_test::Frame(*device);
                if (device->pendingAnswers() == 0) {
                    return;
                }
            }
        }
        ADD_FAILURE() << "the service kept answering";
    }
    /// Starts the interactive sign-in; the read starts with its announcement.
    void SignIn() {
        GPGManager::Authenticate();
        // Drains the service alone and does not wait for the cloud save system, so the read is
        // still under way when this helper returns. Tests rely on that to ask for saves before the
        // read ends.
        playgames_test::Settle(*device);
        playgames_test::Frame(*device);
        playgames_test::Frame(*device);
        ASSERT_TRUE(GPGManager::IsAuthenticated());
    }
    /// Writes `record` to the account's slot from another device.
    void PutInCloud(const CloudSaveData& record, const std::string& player = "Ada") {
        auto other = Device("other.json", player);
        std::optional<bool> in;
        // The result is an optional so that a callback that never ran differs from a refused
        // sign-in.
        other->Authenticate(false, [&](bool ok) { in = ok; });
        playgames_test::Settle(*other);
        ASSERT_EQ(in, true);
        // The callback fills this in by reference, and the commit below needs it, so the service
        // must be drained between the two requests.
        playgames::SavedGameMetadata opened;
        other->OpenSavedGame(
            GPG_AutoCloudSaveSystem::kSaveNamePrefix + other->PlayerId(),
            [&](SavedGameStatus, const playgames::SavedGameMetadata& m) { opened = m; });
        playgames_test::Settle(*other);
        std::optional<SavedGameStatus> status;
        other->CommitSavedGame(
            opened, {}, record.ToBytes(),
            [&](SavedGameStatus s, const playgames::SavedGameMetadata&) { status = s; });
        playgames_test::Settle(*other);
        ASSERT_EQ(status, SavedGameStatus::Success);
    }
    /// The account's slot as another device reads it (none: never written).
    std::optional<CloudSaveData> Cloud(const std::string& player = "Ada") {
        auto other = Device("reader.json", player);
        other->Authenticate(false, {});
        playgames_test::Settle(*other);
        playgames::SavedGameMetadata opened;
        other->OpenSavedGame(
            GPG_AutoCloudSaveSystem::kSaveNamePrefix + other->PlayerId(),
            [&](SavedGameStatus, const playgames::SavedGameMetadata& m) { opened = m; });
        playgames_test::Settle(*other);
        std::vector<uint8_t> bytes;
        other->ReadSavedGame(opened,
                             [&](SavedGameStatus, const std::vector<uint8_t>& b) { bytes = b; });
        playgames_test::Settle(*other);
        // An empty slot gives no record, and so do bytes that FromBytes refuses. A caller that
        // must tell these apart needs another check.
        if (bytes.empty()) {
            return std::nullopt;
        }
        return CloudSaveData::FromBytes(bytes);
    }
    static CloudSaveData Record(int32_t coins, int32_t fragments = 10) {
        CloudSaveData record;
        record.coinsCount = coins;
        record.fragmentsCount = fragments;
        return record;
    }

    // Declared before the device so that it is destroyed after it, and the folder outlives the
    // object that works in it.
    prefs_test::TempDir _dir;
    // The device that Settle and SignIn drive. A test that switches phones must replace this
    // member as well as install the new one.
    std::shared_ptr<playgames::LocalPlayGames> device;
};

// What another device left in the account's slot before this phone signs in.
enum class CloudHolds { Data, NoData };
enum class ReadGoes { Well, Failing, Slowly };
// Whether the save is requested while the first read is still running or once it has finished or
// given up.
enum class SaveAsked { BeforeTheReadEnds, AfterTheReadEnds };

// One combination of cloud content, read behaviour and save time, with the coins expected in the
// slot and on the phone. An empty slotCoins would mean the slot was never written, and an empty
// saved that the callback never ran.
struct SyncCase {
    const char* name;
    CloudHolds cloud;
    ReadGoes read;
    SaveAsked save;
    std::optional<int32_t> slotCoins;
    int32_t localCoins;
    std::optional<bool> saved;
};

class CloudSyncOrderTest : public CloudSyncTest, public ::testing::WithParamInterface<SyncCase> {};

// The phone holds 300 coins and the cloud 900 or nothing. A successful read merges to 900 on both
// sides, and with an empty slot the phone's 300 goes up. If the read keeps failing, the save
// reports false and both sides stay as they were, 300 and 900.
TEST_P(CloudSyncOrderTest, TheSlotAndTheLocalStateAfterwards) {
    const SyncCase& c = GetParam();
    Bank::SetCoinsAmount(300);
    if (c.cloud == CloudHolds::Data) {
        // Written before the faults are set, so the slot is filled normally.
        PutInCloud(Record(900));
    }
    playgames::PlayGamesFaults faults;
    if (c.read == ReadGoes::Failing) {
        faults.read = playgames::FaultMode::Fail;
    } else if (c.read == ReadGoes::Slowly) {
        // Two seconds per answer keeps the read running well past the save requests.
        faults.latencyMs = 2000;
    }
    device->SetFaults(faults);
    int retrieved = 0;
    EventSubscription<const CloudSaveData&> merged(GPG_AutoCloudSaveSystem::CloudDataRetrieved,
                                                   [&](const CloudSaveData&) { ++retrieved; });
    std::optional<bool> saved;
    auto save = [&] {
        GPG_AutoCloudSaveSystem::SaveToCloud([&](bool ok, const std::string&) { saved = ok; });
    };
    SignIn();
    // Confirms the timing the rows depend on: the read has started and not yet ended.
    EXPECT_TRUE(GPG_AutoCloudSaveSystem::ReadPending());
    if (c.save == SaveAsked::BeforeTheReadEnds) {
        save();
        save();  // both wait for the same single write
    }
    Settle();
    // Cleared only after the read has ended or given up. In the failing row with a later save, the
    // service works again by then, yet the save still reports false: without a successful read,
    // nothing may be written.
    device->SetFaults({});
    if (c.save == SaveAsked::AfterTheReadEnds) {
        save();
        Settle();
    }
    EXPECT_EQ(saved, c.saved);
    // The event announces merged cloud data, so neither an empty slot nor a failed read raises it.
    EXPECT_EQ(retrieved, c.cloud == CloudHolds::Data && c.read != ReadGoes::Failing ? 1 : 0);
    EXPECT_EQ(Bank::coinsAmount(), c.localCoins);
    auto slot = Cloud();
    ASSERT_EQ(slot.has_value(), c.slotCoins.has_value());
    if (slot) {
        EXPECT_EQ(slot->coinsCount, *c.slotCoins);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Order, CloudSyncOrderTest,
    ::testing::Values(SyncCase{"DataSaveBefore", CloudHolds::Data, ReadGoes::Well,
                               SaveAsked::BeforeTheReadEnds, 900, 900, true},
                      SyncCase{"DataSaveAfter", CloudHolds::Data, ReadGoes::Well,
                               SaveAsked::AfterTheReadEnds, 900, 900, true},
                      SyncCase{"NoDataSaveBefore", CloudHolds::NoData, ReadGoes::Well,
                               SaveAsked::BeforeTheReadEnds, 300, 300, true},
                      SyncCase{"NoDataSaveAfter", CloudHolds::NoData, ReadGoes::Well,
                               SaveAsked::AfterTheReadEnds, 300, 300, true},
                      SyncCase{"FailingSaveBefore", CloudHolds::Data, ReadGoes::Failing,
                               SaveAsked::BeforeTheReadEnds, 900, 300, false},
                      SyncCase{"FailingSaveAfter", CloudHolds::Data, ReadGoes::Failing,
                               SaveAsked::AfterTheReadEnds, 900, 300, false},
                      SyncCase{"SlowSaveBefore", CloudHolds::Data, ReadGoes::Slowly,
                               SaveAsked::BeforeTheReadEnds, 900, 900, true},
                      SyncCase{"SlowSaveAfter", CloudHolds::Data, ReadGoes::Slowly,
                               SaveAsked::AfterTheReadEnds, 900, 900, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CloudSyncTest, AReadThatFailsOnceIsTriedAgainWhileTheWriteWaits) {
    ScopedLogCapture log;
    PutInCloud(Record(900));
    playgames::PlayGamesFaults faults;
    faults.open = playgames::FaultMode::Timeout;
    faults.timeoutMs = 100;
    device->SetFaults(faults);
    SignIn();
    GPG_AutoCloudSaveSystem::SaveToCloud();
    // Drains only the service. The fixture's own Settle would also wait for the save system and
    // run through the retries while the fault is still active.
    playgames_test::Settle(*device);
    EXPECT_TRUE(log->Contains("DBug: Error opening game: TimeoutError"));
    // With the fault gone the next attempt succeeds, and the waiting write then follows the merge.
    device->SetFaults({});
    Settle();
    EXPECT_FALSE(GPG_AutoCloudSaveSystem::ReadPending());
    EXPECT_EQ(Bank::coinsAmount(), 900);
    // The waiting write went out after the merge, so it carried 900 and not the coins the phone
    // had when the save was requested.
    EXPECT_EQ(Cloud()->coinsCount, 900);
}

TEST_F(CloudSyncTest, SavesDuringAWriteCauseExactlyOneMoreWithTheLaterState) {
    SignIn();
    // Finishes the first read, so the saves below start writing at once instead of being held.
    Settle();
    GPG_AutoCloudSaveSystem::SaveToCloud();
    Bank::SetCoinsAmount(400);
    GPG_AutoCloudSaveSystem::SaveToCloud();
    GPG_AutoCloudSaveSystem::SaveToCloud();
    Bank::SetCoinsAmount(500);
    // One commit in flight: the first write's open, nothing else yet.
    EXPECT_EQ(device->pendingAnswers(), 1u);
    Settle();
    // The follow-up write takes the state at the moment it starts, not when it was requested. The
    // last request was made at 400 coins, but the slot ends at 500.
    EXPECT_EQ(Cloud()->coinsCount, 500);
}

TEST_F(CloudSyncTest, AFreshDeviceNeverLowersTheAccountsProgress) {
    CloudSaveData progress = Record(5000, 77);
    progress.collectionList = {{"Collectables 0", 0, 0, 3}};
    progress.bonusLevel = 6;
    PutInCloud(progress);
    // This device is fresh: 200 coins, no collection. A save comes at once.
    SignIn();
    GPG_AutoCloudSaveSystem::SaveToCloud();
    Settle();
    EXPECT_EQ(Bank::coinsAmount(), 5000);
    EXPECT_EQ(Bank::fragmentsAmount(), 77);
    // One family entry with quantity 3 counts as three collected items.
    EXPECT_EQ(Compendium::TotalCollectedItems(), 3);
    auto slot = Cloud();
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->coinsCount, 5000);
    EXPECT_EQ(slot->fragmentsCount, 77);
    // The account is remembered once its data has been merged. A later sign-in with a different ID
    // is then recognised as an account switch.
    EXPECT_EQ(PreferenceKeys::Read(PreferenceKeys::CloudSyncedPlayer), GPGManager::PlayerId());
}

TEST_F(CloudSyncTest, TheSlotCarriesTheStoredBonusLevel) {
    // The level comes from the stored preference and not from the bank or compendium. The slot is
    // empty here, so 5 can only have come from this phone.
    PreferenceKeys::Write(PreferenceKeys::BonusLevel, 5);
    SignIn();
    GPG_AutoCloudSaveSystem::SaveToCloud();
    Settle();
    EXPECT_EQ(Cloud()->bonusLevel, 5);
}

TEST_F(CloudSyncTest, ARecordThatCannotBeReadChangesNothingAndIsNotWrittenOver) {
    auto other = Device("other.json");
    other->Authenticate(false, {});
    playgames_test::Settle(*other);
    playgames::SavedGameMetadata opened;
    other->OpenSavedGame(
        GPG_AutoCloudSaveSystem::kSaveNamePrefix + other->PlayerId(),
        [&](SavedGameStatus, const playgames::SavedGameMetadata& m) { opened = m; });
    playgames_test::Settle(*other);
    // Four bytes that are not JSON, so FromBytes refuses them although the slot is not empty.
    other->CommitSavedGame(opened, {}, {'n', 'o', 'p', 'e'}, {});
    playgames_test::Settle(*other);
    Bank::SetCoinsAmount(321);
    SignIn();
    GPG_AutoCloudSaveSystem::SaveToCloud();
    Settle();
    // Holding back is what protects the slot: a normal write after an unreadable record would
    // replace data that this build merely cannot read.
    EXPECT_TRUE(GPG_AutoCloudSaveSystem::WritesHeldBack());
    EXPECT_EQ(Bank::coinsAmount(), 321);
    EXPECT_FALSE(Cloud().has_value()) << "the unreadable bytes are still there";
}

TEST_F(CloudSyncTest, SigningInAgainReadsAgain) {
    PutInCloud(Record(900));
    int retrieved = 0;
    EventSubscription<const CloudSaveData&> merged(GPG_AutoCloudSaveSystem::CloudDataRetrieved,
                                                   [&](const CloudSaveData&) { ++retrieved; });
    SignIn();
    Settle();
    // Only a new sign-in triggers a read. Asking again while signed in leaves the count at 1, and
    // signing out and back in raises it to 2.
    GPGManager::Authenticate();  // still signed in: no second read
    Settle();
    EXPECT_EQ(retrieved, 1);
    GPGManager::SignOut();
    Settle();
    SignIn();
    Settle();
    EXPECT_EQ(retrieved, 2);
}

TEST_F(CloudSyncTest, AnotherAccountWaitsForThePlayersChoice) {
    PutInCloud(Record(900), "Bo");
    // An ID that matches neither player, so both sign-ins below count as an account switch.
    PreferenceKeys::Write(PreferenceKeys::CloudSyncedPlayer, "g-someone-before");
    Bank::SetCoinsAmount(300);
    // The order matters. Keeping leaves the phone at 300 coins, which the second pass expects at
    // its start; loading first would leave it at 900.
    for (bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        std::string asked;
        GPG_AutoCloudSaveSystem::SetAccountQuestion([&](const std::string& name) { asked = name; });
        device = Device(keep ? "keep.json" : "load.json", keep ? "Ada" : "Bo");
        playgames::PlayGames::Install(device);
        // From here the save request has to wait for the player's answer, even though the read
        // itself has finished.
        SignIn();
        GPG_AutoCloudSaveSystem::SaveToCloud();
        Settle();
        EXPECT_EQ(asked, keep ? "Ada" : "Bo");
        EXPECT_TRUE(GPG_AutoCloudSaveSystem::AwaitingAccountChoice());
        EXPECT_EQ(Bank::coinsAmount(), 300) << "nothing happens until the player answers";
        GPG_AutoCloudSaveSystem::AnswerAccountChoice(keep);
        Settle();
        EXPECT_FALSE(GPG_AutoCloudSaveSystem::AwaitingAccountChoice());
        if (keep) {
            // Keeping sends the phone's 300 coins up to Ada's slot, which was empty. The other
            // branch brings Bo's 900 down to the phone and leaves his slot at that value.
            EXPECT_EQ(Cloud("Ada")->coinsCount, 300);
            EXPECT_EQ(Bank::coinsAmount(), 300);
        } else {
            EXPECT_EQ(Bank::coinsAmount(), 900);
            EXPECT_EQ(Cloud("Bo")->coinsCount, 900);
        }
        EXPECT_EQ(PreferenceKeys::Read(PreferenceKeys::CloudSyncedPlayer), GPGManager::PlayerId());
        GPGManager::SignOut();
        Settle();
        // The answer has just stored the current player's ID, so the old one is put back for the
        // next pass.
        PreferenceKeys::Write(PreferenceKeys::CloudSyncedPlayer, "g-someone-before");
    }
}

}  // namespace
