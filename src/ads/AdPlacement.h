#pragma once
// One video-advert placement: loading it, remembering that it is loaded, showing it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ads/AdNetwork.h"

/// How a shown video ended.
enum class TempShowResult : int32_t { Failed = 0, Skipped = 1, Finished = 2 };

/// Game code asks for adverts only through the class-wide operations here. A placement counts
/// as loaded exactly while `loadedAds` holds it. The network's notices arrive on the main thread;
/// without a network every load fails.
class AdPlacement : public std::enable_shared_from_this<AdPlacement> {
public:
    /// Real seconds after which a shown advert that never reported its end counts as Failed.
    static constexpr double kShowTimeoutSeconds = 120;

    static constexpr std::string_view kInterstitial = "Interstitial_Android";
    static constexpr std::string_view kRewarded = "Rewarded_Android";
    static constexpr std::string_view kRewardedTreasureChest = "Rewarded_TreasureChest";
    static constexpr std::string_view kBanner = "Banner_Android";

    using LoadedCallback = std::function<void(bool loaded)>;
    using ShownCallback = std::function<void(TempShowResult result)>;

    /// Whether `placementID` is loaded and not yet shown.
    static bool IsLoaded(std::string_view placementID);
    /// Starts loading a placement; `loadedCallback` (may be empty) hears the outcome.
    static std::shared_ptr<AdPlacement> LoadAd(std::string_view placementID,
                                               LoadedCallback loadedCallback = {});
    /// Forgets a loaded placement.
    static void UnLoadAd(std::string_view placementID);
    /// Between games: shows the placement when loaded and allowed, otherwise starts loading
    /// it; `callback` runs exactly once in every outcome.
    static void ShowOrLoadAd(std::string_view placementID, std::function<void()> callback,
                             bool ignoreInterstitialDelay);
    /// The full form: `loadingCallback` runs when the placement was not loaded, `shownCallback`
    /// when it was (with `Failed` when the delay forbids showing it).
    static void ShowOrLoadAd(std::string_view placementID, std::function<void()> loadingCallback,
                             ShownCallback shownCallback, bool ignoreInterstitialDelay);
    /// Shows a loaded rewarded video; `Failed` at once when it is not loaded.
    static void Show(std::string_view placementID, ShownCallback shownCallback);
    /// Loads the placement if needed and shows it as soon as it is loaded.
    static void ShowWhenReady(std::string_view placementID, ShownCallback shownCallback);
    /// The placements loaded and not yet shown.
    static const std::map<std::string, std::shared_ptr<AdPlacement>, std::less<>>& loadedAds();

    /// The advert network every placement talks to (from the composition root); may be null.
    static void SetNetwork(std::shared_ptr<VideoAdNetwork> network);
    static const std::shared_ptr<VideoAdNetwork>& network();

    explicit AdPlacement(std::string_view placementID, LoadedCallback loadedCallback = {});

    /// This placement's identifier.
    const std::string& placementId() const { return _placementId; }
    /// Whether this placement's identifier is loaded.
    bool isLoaded() const { return IsLoaded(_placementId); }

    /// Network notice: a placement finished loading.
    void OnLoaded(std::string_view placementID);
    /// Network notice: a placement failed to load.
    void OnFailedToLoad(std::string_view placementID);
    /// Network notice: a show ended with `result`.
    void OnShowEnded(std::string_view placementID, TempShowResult result);

    LoadedCallback loadedCallback;
    ShownCallback shownCallback;

private:
    void StartShow();
    void DoAdClosedStuff(std::string_view placementID, TempShowResult result);

    std::string _placementId = "<Not Loaded>";
    /// A show was asked for and has not ended yet.
    bool _showPending = false;
};
