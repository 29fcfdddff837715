#pragma once
// The embedded advert network: fills placements with the game's own house adverts after a
// latency and shows them full-screen with a countdown and a close control.

#include <cstdint>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/local/AdFaults.h"
#include "platform/engine/Ref.h"

class AdOverlay;
class Sprite;

/// One house advert: its picture and its line of text.
struct HouseAdvert {
    std::shared_ptr<Sprite> picture;
    std::string text;
};

/// Answers through delayed calls of the engine (unscaled time), so a paused game still gets them.
class LocalAdNetwork final : public VideoAdNetwork,
                             public std::enable_shared_from_this<LocalAdNetwork> {
public:
    /// The canvas size the advert screen is laid out for.
    static constexpr float kReferenceWidth = 1280;
    static constexpr float kReferenceHeight = 720;
    /// The advert screen lies above every screen of the game.
    static constexpr int kSortingOrder = 30000;

    LocalAdNetwork(ads::AdFaults faults, std::vector<HouseAdvert> adverts, uint64_t seed);
    ~LocalAdNetwork() override;

    void Initialize(const std::string& gameId, bool testMode, bool loadPerPlacement) override;
    bool IsInitialized() const override { return _initialized; }
    void Load(const std::string& placementId, AdLoadListener listener) override;
    void Show(const std::string& placementId, AdShowListener listener) override;
    bool IsReady(const std::string& placementId) const override;
    std::string Showing() const override;
    bool CloseShowing(bool early) override;

    /// The faults in force (tests may change them).
    ads::AdFaults& faults() { return _faults; }
    /// The advert screen on show, or null.
    AdOverlay* overlay() const;

    /// Called by the advert screen when the player closes it.
    void OnOverlayClosed(const std::string& placementId, bool finished);

private:
    ads::AdFaults _faults;
    std::vector<HouseAdvert> _adverts;
    std::mt19937_64 _random;
    bool _initialized = false;
    std::set<std::string> _ready;
    Ref<AdOverlay> _overlay;
    AdShowListener _showListener;
    size_t _nextAdvert = 0;
};
