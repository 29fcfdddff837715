#pragma once
// The advert manager: the interstitial timer every video advert shares.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

/// One object of the main scene; its data is class-wide. No advert network or banner is
/// connected yet, so it keeps only the delay between interstitials.
class AdManager final : public Component {
public:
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

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
