#pragma once
// The embedded banner: a thin strip of the game's own house adverts along the bottom of the
// window, which keeps the game's views and controls above it.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdNetwork.h"
#include "platform/ads/local/AdFaults.h"
#include "platform/ads/local/LocalAdNetwork.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;
class Image;
class Text;

/// The strip on screen. While it is shown it holds the screen's bottom inset at its own height
/// in window pixels, so every camera and canvas of the game lays itself out above it; hidden or
/// gone, it gives the space back. It shows the house adverts in turn.
class BannerStrip final : public Component {
public:
    static constexpr const char* kRootName = "HouseBanner";
    /// Height in canvas units of the banner's canvas (laid out like the advert screen).
    static constexpr float kHeight = 56;
    /// Seconds each house advert stays in the strip.
    static constexpr double kCycleSeconds = 20;
    /// The advert's line at its largest (canvas units). A line too long for a narrow window
    /// shrinks to fit on one line, not below `kOneLineMinSize`; failing that it wraps onto
    /// two lines at the largest size they fit the strip at, not below `kMinTextSize`.
    static constexpr float kTextSize = 24;
    static constexpr float kOneLineMinSize = 18;
    static constexpr float kMinTextSize = 14;

    std::vector<HouseAdvert> adverts;
    Ref<Image> picture;
    Ref<Text> line;

    /// The advert in the strip now.
    size_t current() const { return _current; }
    /// The strip's height in window pixels.
    int PixelHeight() const;

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return true; }

private:
    void ShowAdvert(size_t index);
    void HoldInset();
    void FitLine();

    size_t _current = 0;
    double _shownFor = 0;
    // The line's text and width it was last fitted for.
    std::string _fittedText;
    float _fittedWidth = -1;
};

/// Loads after the network's latency (or fails, as faults.json's "ads" section says), then
/// shows at once, as a mobile banner does; Show and Hide switch it afterwards.
class LocalBannerAds final : public BannerAds, public std::enable_shared_from_this<LocalBannerAds> {
public:
    LocalBannerAds(ads::AdFaults faults, std::vector<HouseAdvert> adverts, uint64_t seed);
    ~LocalBannerAds() override;

    void Load(const std::string& unitId, std::function<void()> loaded,
              std::function<void(const std::string& message)> failed) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool IsShown() const override;

    /// The faults in force (tests may change them).
    ads::AdFaults& faults() { return _faults; }
    /// The strip, once loaded (null before and after Destroy).
    BannerStrip* strip() const { return _strip.Get(); }

private:
    void Build();

    ads::AdFaults _faults;
    std::vector<HouseAdvert> _adverts;
    std::mt19937_64 _random;
    Ref<BannerStrip> _strip;
    bool _wanted = true;
    // Loads are numbered, so the answer of a load replaced (or destroyed) meanwhile is dropped.
    uint64_t _load = 0;
};
