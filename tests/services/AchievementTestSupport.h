/*
 * Builds a signed-out scene on a local service and lets tests compare the service's records with
 * the game's mirror of them. SetUp installs a catalogue and a device, then starts the manager, the
 * mirror, the rules and the scores on top. Requests are answered later, so SignIn, SignOut, Record
 * and Preset each settle the device before they return. Record reads past the mirror, and Preset
 * writes to the service alone; the mirror picks such a change up when a later sign-in loads it.
 */
#pragma once
// A scene with the sign-in manager, the achievement mirror and rules on a local service, and
// reads of what the service holds.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GameBlockTestSupport.h"
#include "platform/playgames/PlayGamesTestSupport.h"
#include "services/AppAchievementManager.h"
#include "services/GPGAchievementManager.h"
#include "services/GPGManager.h"
#include "services/GPGSIds.h"
#include "services/GPGScoreManager.h"
#include "services/PlayGamesProjectRecord.h"

namespace achievementtest {

class AchievementTest : public blocktest::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        cataloguetest::Install(
            {cataloguetest::MakeFamily("A", 4), cataloguetest::MakeFamily("B", 4)});
        device = Device("phone.json");
        playgames::PlayGames::Install(device);
        GameObject::Create("GPGManager").AddComponent<Brisko::GPG::GPGManager>();
        Brisko::GPG::GPGAchievementManager::Init();
        Brisko::GPG::AppAchievementManager::Init();
        Brisko::GPG::GPGScoreManager::Init();
        Settle();
    }
    void TearDown() override {
        playgames::PlayGames::Install(nullptr);
        BlockTest::TearDown();
    }
    std::shared_ptr<playgames::LocalPlayGames> Device(const std::string& session) {
        return playgames_test::MakeDevice(_dir.Path() / "service", _dir.Path() / session, "Ada",
                                          Brisko::GPG::LoadPlayGamesProject());
    }
    /// Runs frames until the service has answered everything, sign-in announcements included.
    void Settle() {
        // One pass is not enough: an announcement comes a frame late, and its listeners may then
        // send new requests, such as the load of the mirror. The frames deliver announcements and
        // the next pass answers what they started.
        for (int round = 0; round < 4; ++round) {
            playgames_test::Settle(*device);
            playgames_test::Frame(*device);
            playgames_test::Frame(*device);
        }
        playgames_test::Settle(*device);
    }
    void SignIn() {
        Brisko::GPG::GPGManager::Authenticate();
        Settle();
        // A failed ASSERT leaves just this helper, so the calling test goes on.
        ASSERT_TRUE(Brisko::GPG::GPGManager::IsAuthenticated());
        ASSERT_TRUE(Brisko::GPG::GPGAchievementManager::achievementsLoaded());
    }
    void SignOut() {
        Brisko::GPG::GPGManager::SignOut();
        Settle();
    }
    /// What the service holds for one achievement.
    playgames::AchievementRecord Record(const Brisko::GPG::GPGSId& constant) {
        const std::string id = constant.id();
        std::vector<playgames::AchievementRecord> records;
        device->LoadAchievements(
            [&](const std::vector<playgames::AchievementRecord>& r) { records = r; });
        playgames_test::Settle(*device);
        for (const auto& record : records) {
            if (record.id == id) {
                return record;
            }
        }
        // A missing record fails the test but does not stop it; the caller goes on with a default
        // record.
        ADD_FAILURE() << "no record of " << constant.name();
        return {};
    }
    bool Unlocked(const Brisko::GPG::GPGSId& constant) {
        return Record(constant).state == playgames::AchievementRecord::State::Unlocked;
    }
    bool Hidden(const Brisko::GPG::GPGSId& constant) {
        return Record(constant).state == playgames::AchievementRecord::State::Hidden;
    }
    /// Sets an achievement on the service directly, as another device would have.
    void Preset(const Brisko::GPG::GPGSId& constant, int steps) {
        if (steps > 0) {
            device->SetAchievementStepsAtLeast(constant.id(), steps, {});
        } else {
            device->UnlockAchievement(constant.id(), {});
        }
        playgames_test::Settle(*device);
    }

    // Declared before device, so it is destroyed after it and the folder outlives the test's hold
    // on the service.
    prefs_test::TempDir _dir;
    std::shared_ptr<playgames::LocalPlayGames> device;
};

}  // namespace achievementtest
