#include "ads/AdManager.h"

#include <charconv>
#include <string>

#include "ads/AdPlacement.h"
#include "config/RemoteConfigManager.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace {

float& NextTime() {
    static float next = 0;
    return next;
}

const ClassStateReset kReset{[] {
    NextTime() = 0;
    AdManager::Instance.Reset();
}};

std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

float AdManager::nextInterstitialTime() {
    return NextTime();
}

float AdManager::interstialDelaySeconds() {
    return RemoteConfigManager::settings().InterstialDelaySeconds;
}

bool AdManager::CanShowInterstitial() {
    Log::Info("Next ad in " + FloatText(NextTime() - Time::time()));
    return Time::time() >= NextTime();
}

void AdManager::SetNextInterstitialTime(float delayMultiplier) {
    NextTime() = Time::time() + interstialDelaySeconds() * delayMultiplier;
}

void AdManager::Awake() {
    Instance = this;
}

void AdManager::Start() {
    // The first interstitial waits a full delay; its load (and the bonus video's after it)
    // starts now, to be taken by the network once one is connected.
    SetNextInterstitialTime(1);
    AdPlacement::LoadAd(AdPlacement::kInterstitial,
                        [](bool) { AdPlacement::LoadAd(AdPlacement::kRewardedTreasureChest); });
}

void AdManager::OnDestroy() {
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}
