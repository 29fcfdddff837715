#include "ads/AdPlacement.h"

#include <utility>

#include "ads/AdManager.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"

namespace {

using LoadedMap = std::map<std::string, std::shared_ptr<AdPlacement>, std::less<>>;

LoadedMap& Loaded() {
    static LoadedMap loaded;
    return loaded;
}

const ClassStateReset kReset{[] { Loaded().clear(); }};

// The network's notices reach the game half a second late, as the players have always seen.
constexpr double kNoticeDelay = 0.5;

}  // namespace

AdPlacement::AdPlacement(std::string_view placementID, LoadedCallback loaded)
    : loadedCallback(std::move(loaded)), _placementId(placementID) {}

bool AdPlacement::IsLoaded(std::string_view placementID) {
    return Loaded().find(placementID) != Loaded().end();
}

const LoadedMap& AdPlacement::loadedAds() {
    return Loaded();
}

std::shared_ptr<AdPlacement> AdPlacement::LoadAd(std::string_view placementID,
                                                 LoadedCallback loadedCallback) {
    // No network takes the request yet: the placement stays not loaded.
    return std::make_shared<AdPlacement>(placementID, std::move(loadedCallback));
}

void AdPlacement::UnLoadAd(std::string_view placementID) {
    if (auto it = Loaded().find(placementID); it != Loaded().end()) {
        Loaded().erase(it);
    }
}

void AdPlacement::ShowOrLoadAd(std::string_view placementID, std::function<void()> callback,
                               bool ignoreInterstitialDelay) {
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
        LoadAd(placementID);
        if (loadingCallback) {
            loadingCallback();
        }
        return;
    }
    std::shared_ptr<AdPlacement> placement = it->second;
    placement->shownCallback = std::move(shownCallback);
    if (ignoreInterstitialDelay || AdManager::CanShowInterstitial()) {
        placement->StartShow();
    } else if (placement->shownCallback) {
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

void AdPlacement::StartShow() {
    // Without a network to present it, a show fails through the usual close path.
    OnShowEnded(_placementId, TempShowResult::Failed);
}

void AdPlacement::OnLoaded(std::string_view placementID) {
    if (placementID != _placementId) {
        return;
    }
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
    if (placementID != _placementId) {
        return;
    }
    DoAdClosedStuff(placementID, result);
}

void AdPlacement::DoAdClosedStuff(std::string_view placementID, TempShowResult result) {
    // A shown advert must be loaded again before it can be shown again, and after any advert
    // the full interstitial delay starts again.
    UnLoadAd(placementID);
    AdManager::SetNextInterstitialTime(1);
    DelayedCall::After(kNoticeDelay, [self = shared_from_this(), result] {
        if (self->shownCallback) {
            self->shownCallback(result);
        }
    });
}
