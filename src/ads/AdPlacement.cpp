/*
 * Loads video adverts by identifier, shows them and tells the caller how each show ended. A
 * successful load puts the placement in a shared map, and the show methods find it there.
 * StartShow hands it to the network, and the network's answer or a timeout reaches OnShowEnded,
 * which accepts one end per show, takes the placement out of the map and restarts the interstitial
 * delay. Listeners and delayed calls hold shared pointers, so a placement outlives its map entry
 * until its last notice is given.
 */
#include "ads/AdPlacement.h"

#include <utility>

#include "ads/AdManager.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "ui/CoroutineHost.h"

namespace {

using LoadedMap = std::map<std::string, std::shared_ptr<AdPlacement>, std::less<>>;

// Holds placements whose load has succeeded, one per identifier. std::less<> lets a string_view be
// looked up without building a string.
LoadedMap& Loaded() {
    static LoadedMap loaded;
    return loaded;
}

std::shared_ptr<VideoAdNetwork>& Network() {
    static std::shared_ptr<VideoAdNetwork> network;
    return network;
}

const ClassStateReset kReset{[] {
    Loaded().clear();
    Network().reset();
}};

// Waits for the load, but not for ever: a load that never fills counts as a failed show.
Routine ShowOnceLoaded(std::shared_ptr<AdPlacement> placement, double deadline) {
    while (!placement->isLoaded() && Time::unscaledTimeAsDouble() < deadline) {
        co_await NextFrame{};
    }
    // Show looks the identifier up again, so a load that missed the deadline is reported as Failed
    // there. The callback is handed over because the registered placement may be another object
    // with the same identifier.
    AdPlacement::Show(placement->placementId(), std::move(placement->shownCallback));
}

// The network's notices reach the game half a second late, as the players have always seen.
constexpr double kNoticeDelay = 0.5;

}  // namespace

// Must be owned by a shared_ptr, as LoadAd arranges: the load and show steps call
// shared_from_this, which throws otherwise.
AdPlacement::AdPlacement(std::string_view placementID, LoadedCallback loaded)
    : loadedCallback(std::move(loaded)), _placementId(placementID) {}

bool AdPlacement::IsLoaded(std::string_view placementID) {
    return Loaded().find(placementID) != Loaded().end();
}

const LoadedMap& AdPlacement::loadedAds() {
    return Loaded();
}

void AdPlacement::SetNetwork(std::shared_ptr<VideoAdNetwork> network) {
    Network() = std::move(network);
}

const std::shared_ptr<VideoAdNetwork>& AdPlacement::network() {
    return Network();
}

std::shared_ptr<AdPlacement> AdPlacement::LoadAd(std::string_view placementID,
                                                 LoadedCallback loadedCallback) {
    auto placement = std::make_shared<AdPlacement>(placementID, std::move(loadedCallback));
    if (!Network()) {
        // No network is connected (a test of the placements alone): nothing will fill it.
        return placement;
    }
    AdLoadListener listener;
    // The listeners keep the placement alive while it is not yet in the map, so a caller may drop
    // the returned pointer without cancelling the load.
    listener.loaded = [placement](const std::string& id) { placement->OnLoaded(id); };
    listener.failed = [placement](const std::string& id, const std::string&,
                                  const std::string& message) {
        Log::Warning("Advert " + id + " did not load: " + message);
        placement->OnFailedToLoad(id);
    };
    Network()->Load(placement->_placementId, std::move(listener));
    return placement;
}

void AdPlacement::UnLoadAd(std::string_view placementID) {
    if (auto it = Loaded().find(placementID); it != Loaded().end()) {
        Loaded().erase(it);
    }
}

void AdPlacement::ShowOrLoadAd(std::string_view placementID, std::function<void()> callback,
                               bool ignoreInterstitialDelay) {
    // Both lambdas need the callback, and moving it into one would leave the other empty, so they
    // share it. A call uses one of them: the loading one at once when nothing is loaded, otherwise
    // the shown one, whatever the result.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    ShowOrLoadAd(
        placementID,
        [shared] {
            if (*shared) {
                (*shared)();
            }
        },
        [shared](TempShowResult) {
            if (*shared) {
                (*shared)();
            }
        },
        ignoreInterstitialDelay);
}

void AdPlacement::ShowOrLoadAd(std::string_view placementID, std::function<void()> loadingCallback,
                               ShownCallback shownCallback, bool ignoreInterstitialDelay) {
    auto it = Loaded().find(placementID);
    if (it == Loaded().end()) {
        // This call only starts the load: shownCallback is dropped, and a later call has to do the
        // showing.
        LoadAd(placementID);
        if (loadingCallback) {
            loadingCallback();
        }
        return;
    }
    // The copied pointer keeps the placement alive if a callback or the end of the show erases the
    // map entry.
    std::shared_ptr<AdPlacement> placement = it->second;
    placement->shownCallback = std::move(shownCallback);
    if (ignoreInterstitialDelay || AdManager::CanShowInterstitial()) {
        placement->StartShow();
    } else if (placement->shownCallback) {
        // The caller hears of a refusal at once, without the half-second notice, and the advert
        // stays loaded for a later try.
        placement->shownCallback(TempShowResult::Failed);
    }
}

void AdPlacement::Show(std::string_view placementID, ShownCallback shownCallback) {
    auto it = Loaded().find(placementID);
    if (it == Loaded().end()) {
        if (shownCallback) {
            shownCallback(TempShowResult::Failed);
        }
        return;
    }
    std::shared_ptr<AdPlacement> placement = it->second;
    placement->shownCallback = std::move(shownCallback);
    placement->StartShow();
}

void AdPlacement::ShowWhenReady(std::string_view placementID, ShownCallback shownCallback) {
    std::shared_ptr<AdPlacement> placement;
    if (auto it = Loaded().find(placementID); it != Loaded().end()) {
        placement = it->second;
    } else {
        placement = LoadAd(placementID);
    }
    placement->shownCallback = std::move(shownCallback);
    CoroutineHost::StartCR(
        ShowOnceLoaded(placement, Time::unscaledTimeAsDouble() + kShowTimeoutSeconds));
}

void AdPlacement::StartShow() {
    // Set before the network is called, so that OnShowEnded accepts an answer given from inside
    // Show.
    _showPending = true;
    auto self = shared_from_this();
    if (!Network()) {
        OnShowEnded(_placementId, TempShowResult::Failed);
        return;
    }
    AdShowListener listener;
    listener.failed = [self](const std::string& id, const std::string&,
                             const std::string& message) {
        Log::Warning("Advert " + id + " could not be shown: " + message);
        self->OnShowEnded(id, TempShowResult::Failed);
    };
    listener.completed = [self](const std::string& id, AdCompletion completion) {
        self->OnShowEnded(id, completion == AdCompletion::Completed ? TempShowResult::Finished
                              : completion == AdCompletion::Skipped ? TempShowResult::Skipped
                                                                    : TempShowResult::Failed);
    };
    // An advert that never says how it ended must not hold the game forever.
    DelayedCall::After(
        kShowTimeoutSeconds,
        [self] {
            // Whichever end comes first clears the flag: after a normal completion this does
            // nothing, and a completion that arrives after the timeout is dropped by OnShowEnded.
            if (self->_showPending) {
                Log::Warning("Advert " + self->_placementId +
                             " never reported its end; it counts as failed");
                self->OnShowEnded(self->_placementId, TempShowResult::Failed);
            }
        },
        nullptr, true);
    Network()->Show(_placementId, std::move(listener));
}

void AdPlacement::OnLoaded(std::string_view placementID) {
    if (placementID != _placementId) {
        return;
    }
    // try_emplace keeps a placement that is already registered, so a second load of the same
    // identifier does not replace it.
    Loaded().try_emplace(_placementId, shared_from_this());
    if (loadedCallback) {
        DelayedCall::After(kNoticeDelay, [self = shared_from_this()] {
            if (self->loadedCallback) {
                self->loadedCallback(true);
            }
        });
    }
}

void AdPlacement::OnFailedToLoad(std::string_view placementID) {
    if (placementID == _placementId) {
        UnLoadAd(placementID);
    }
    // Whatever the identifier, the one who asked for this load hears that it failed.
    DelayedCall::After(kNoticeDelay, [self = shared_from_this()] {
        if (self->loadedCallback) {
            self->loadedCallback(false);
        }
    });
}

void AdPlacement::OnShowEnded(std::string_view placementID, TempShowResult result) {
    if (placementID != _placementId || !_showPending) {
        return;
    }
    _showPending = false;
    DoAdClosedStuff(placementID, result);
}

void AdPlacement::DoAdClosedStuff(std::string_view placementID, TempShowResult result) {
    // A shown advert must be loaded again before it can be shown again, and after any advert
    // the full interstitial delay starts again.
    UnLoadAd(placementID);
    AdManager::SetNextInterstitialTime(1);
    // The delay is restarted before the callback runs, so the callback can still shorten it. With
    // a tuned delay of 60 s, a show that ends at 200 sets the gate to 260; a callback at 200.5
    // that asks for multiplier 0.5 moves it to 230.5.
    DelayedCall::After(kNoticeDelay, [self = shared_from_this(), result] {
        if (self->shownCallback) {
            self->shownCallback(result);
        }
    });
}
