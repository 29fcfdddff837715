#pragma once
// The advert manager: the interstitial timer every video advert shares.

#include <memory>
#include <string>

#include "platform/ads/AdNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

/// One object of the main scene; its data is class-wide. It starts the advert network, owns the
/// banner and keeps the delay between interstitials.
class AdManager final : public Component {
public:
    /// The banner service (from the composition root); may be null.
    static void SetBanner(std::shared_ptr<BannerAds> banner);
    static const std::shared_ptr<BannerAds>& banner();
    /// The banner's ad unit.
    static std::string bannerID();

    /// The scene's manager.
    static inline Ref<AdManager> Instance;

    /// Game-clock seconds before which no interstitial is shown unless the caller ignores the
    /// delay.
    static float nextInterstitialTime();
    /// The tuned delay between interstitials, in seconds.
    static float interstialDelaySeconds();
    /// Whether the delay has run out (logs how long is left).
    static bool CanShowInterstitial();
    /// Starts the delay again, scaled by `delayMultiplier` (0.5 after a bonus video).
    static void SetNextInterstitialTime(float delayMultiplier);

    /// Creates and loads the banner.
    static void RequestBanner();
    /// Shows or hides the banner when there is one.
    static void ShowBanner();
    static void HideBanner();

    /// The network-banner routine: unless one is already running, starts one on the shared
    /// routine host that asks the advert network every 2 s whether "Banner_Android" is ready
    /// and shows it once it is. The game's screens use the banner strip instead.
    static void ShowNetworkBannerWhenReady();
    /// Whether that routine is running.
    static bool NetworkBannerRoutineRunning();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
