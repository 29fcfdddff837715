/*
 * Holds the one clock time that gates interstitials and passes banner calls on to a replaceable
 * service. Start brings the advert network up, requests the banner, sets the first delay and
 * starts a routine that loads the video adverts once the network is ready. The timer, banner and
 * routine handle sit in function-local statics, so the static methods need no scene object.
 * AdPlacement consults the gate in ShowOrLoadAd and restarts it when a show ends.
 */
#include "ads/AdManager.h"

#include <charconv>
#include <string>

#include "BuildSettings.h"
#include "ads/AdPlacement.h"
#include "config/RemoteConfigManager.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "ui/CoroutineHost.h"

namespace {

float& NextTime() {
    static float next = 0;
    return next;
}

std::shared_ptr<BannerAds>& Banner() {
    static std::shared_ptr<BannerAds> banner;
    return banner;
}

RoutineHandle& NetworkBannerRoutine() {
    static RoutineHandle handle;
    return handle;
}

const ClassStateReset kReset{[] {
    NextTime() = 0;
    NetworkBannerRoutine() = {};
    Banner().reset();
    AdManager::Instance.Reset();
}};

// The interstitial loads once the network has started, then the bonus-treasure video.
Routine LoadWhenNetworkStarted() {
    // The network is looked up again on each pass, so the wait also ends if it is taken away;
    // LoadAd then returns a placement that nothing fills.
    while (AdPlacement::network() && !AdPlacement::network()->IsInitialized()) {
        co_await NextFrame{};
    }
    // The second load hangs on the first one's notice and ignores its flag, so the bonus video is
    // requested whether the interstitial loaded or failed.
    AdPlacement::LoadAd(AdPlacement::kInterstitial,
                        [](bool) { AdPlacement::LoadAd(AdPlacement::kRewardedTreasureChest); });
}

constexpr float kNetworkBannerPollSeconds = 2;

Routine PollNetworkBanner() {
    while (true) {
        const auto& network = AdPlacement::network();
        if (network && network->IsReady(std::string(AdPlacement::kBanner))) {
            network->Show(std::string(AdPlacement::kBanner), {});
            co_return;
        }
        co_await CoroutineHost::GetWait(kNetworkBannerPollSeconds);
    }
}

std::string FloatText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is built from the range up to result.ptr.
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
    // With a tuned delay of 60 s, a call at clock time 100 with multiplier 0.5 opens the gate at
    // 130. The old time is replaced, not extended.
    NextTime() = Time::time() + interstialDelaySeconds() * delayMultiplier;
}

void AdManager::SetBanner(std::shared_ptr<BannerAds> banner) {
    Banner() = std::move(banner);
}

const std::shared_ptr<BannerAds>& AdManager::banner() {
    return Banner();
}

std::string AdManager::bannerID() {
    return BuildSettings::kBannerAdUnitId;
}

void AdManager::RequestBanner() {
    if (!Banner()) {
        return;
    }
    const std::string unit = bannerID();
    // The callback keeps its own copy of the unit, since the load may finish after this method has
    // returned.
    Banner()->Load(
        unit, [unit] { Log::Info("Banner loaded " + unit); },
        [](const std::string& message) { Log::Error(message); });
}

void AdManager::ShowBanner() {
    if (Banner()) {
        Banner()->Show();
    }
}

void AdManager::HideBanner() {
    if (Banner()) {
        Banner()->Hide();
    }
}

void AdManager::ShowNetworkBannerWhenReady() {
    if (NetworkBannerRoutine().IsRunning()) {
        return;
    }
    NetworkBannerRoutine() = CoroutineHost::StartCR(PollNetworkBanner());
}

bool AdManager::NetworkBannerRoutineRunning() {
    return NetworkBannerRoutine().IsRunning();
}

void AdManager::Awake() {
    Instance = this;
}

void AdManager::Start() {
    if (const auto& network = AdPlacement::network()) {
        network->Initialize(BuildSettings::kAdGameId, false, true);
    }
    Log::Warning("Initialize Mobile Ads");
    RequestBanner();
    // The first interstitial waits a full delay.
    SetNextInterstitialTime(1);
    StartCoroutine(LoadWhenNetworkStarted());
}

void AdManager::OnDestroy() {
    if (Banner()) {
        Banner()->Destroy();
    }
    // A newer manager may have taken over Instance in its Awake, and the old one must not clear
    // it.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}
