#pragma once
// The video-advert network and the banner as the game sees them: per-placement load, show with
// a completion state, readiness, and one banner strip.

#include <functional>
#include <string>
#include <vector>

/// How a shown video ended, as the network reports it.
enum class AdCompletion { Completed, Skipped, Unknown };

/// Hears how one load request ended.
struct AdLoadListener {
    std::function<void(const std::string& placementId)> loaded;
    std::function<void(const std::string& placementId, const std::string& error,
                       const std::string& message)>
        failed;
};

/// Hears what happens to one shown advert.
struct AdShowListener {
    std::function<void(const std::string& placementId, const std::string& error,
                       const std::string& message)>
        failed;
    std::function<void(const std::string& placementId)> started;
    std::function<void(const std::string& placementId)> clicked;
    std::function<void(const std::string& placementId, AdCompletion completion)> completed;
};

/// A video-advert network. Call-backs run on the main thread, never inside the call that asked.
/// An Android build implements this over its advert SDK.
class VideoAdNetwork {
public:
    virtual ~VideoAdNetwork() = default;
    /// Starts the network with the game's identifier.
    virtual void Initialize(const std::string& gameId, bool testMode, bool loadPerPlacement) = 0;
    /// Whether the network has finished starting.
    virtual bool IsInitialized() const = 0;
    /// Asks for an advert of the placement.
    virtual void Load(const std::string& placementId, AdLoadListener listener) = 0;
    /// Shows a loaded advert of the placement over the game.
    virtual void Show(const std::string& placementId, AdShowListener listener) = 0;
    /// Whether an advert of the placement is loaded and not yet shown.
    virtual bool IsReady(const std::string& placementId) const = 0;
    /// The placement whose advert is on screen, or empty.
    virtual std::string Showing() const = 0;
    /// Closes the advert on screen as the player's close control would; `early` closes it before
    /// its end (skipped). False when no advert is on screen or it cannot be closed yet.
    virtual bool CloseShowing(bool early) = 0;
};

/// The banner strip at the bottom of the screen.
class BannerAds {
public:
    virtual ~BannerAds() = default;
    /// Creates the banner for an ad unit and loads it; one of the call-backs runs later.
    virtual void Load(const std::string& unitId, std::function<void()> loaded,
                      std::function<void(const std::string& message)> failed) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    /// Removes the banner.
    virtual void Destroy() = 0;
    /// Whether the banner is loaded and shown.
    virtual bool IsShown() const = 0;
};
