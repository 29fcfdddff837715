/*
 * Sizes the tween pool and brings up the class-wide services in one fixed order. StartServices
 * first installs the button hooks, then runs the Init calls one after another, and it hands the
 * remote configuration manager its service before that manager's own Init.
 */
#include "app/GameStartup.h"

#include <memory>

#include "audio/SoundManager.h"
#include "collection/Bank.h"
#include "collection/DailyBonusManager.h"
#include "config/RemoteConfigManager.h"
#include "core/GameStatistics.h"
#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "persistence/SettingsManager.h"
#include "platform/remoteconfig/local/LocalRemoteConfig.h"
#include "platform/tween/Tween.h"
#include "services/AppAchievementManager.h"
#include "services/GPGAchievementManager.h"
#include "services/GPGScoreManager.h"
#include "services/WeeklyTopScoreManager.h"
#include "ui/UIButton.h"

namespace GameStartup {

void ReserveTweens() {
    Tween::SetCapacity(kTweenCapacity, kSequenceCapacity);
}

void StartServices(std::shared_ptr<RemoteConfigService> remoteConfig) {
    // Buttons click through the sound manager; the music starts a quarter second from now.
    UIButton::defaultClip = [] { return Brisko::Sound::SoundManager::DefaultUIButtonClip(); };
    // Captures nothing, so the hook stays valid after this function returns.
    UIButton::playClick = [](const std::shared_ptr<AudioClip>& clip, float volume) {
        Brisko::Sound::SoundManager::PlaySFX(clip, volume, 0, true);
    };
    Bank::Init();
    DailyBonusManager::Init();
    GPG_AutoCloudSaveSystem::Init();
    SettingsManager::Init();
    GameStatistics::Init();
    // A null argument is replaced here, so SetService below is given an object on either path.
    if (!remoteConfig) {
        remoteConfig = std::make_shared<LocalRemoteConfig>(LocalRemoteConfigOptions{});
    }
    // Ownership moves to the manager: `remoteConfig` is empty from here on and must not be used
    // further down. Setting the service has to stay ahead of Init.
    RemoteConfigManager::SetService(std::move(remoteConfig));
    RemoteConfigManager::Init();
    Brisko::Sound::SoundManager::Init();
    Brisko::GPG::GPGAchievementManager::Init();
    Brisko::GPG::AppAchievementManager::Init();
    Brisko::GPG::GPGScoreManager::Init();
    // The weekly walk needs the leaderboard catalogue.
    Brisko::GPG::WeeklyTopScoreManager::Init();
}

}  // namespace GameStartup
