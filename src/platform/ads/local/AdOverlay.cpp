/*
 * Runs the countdown of an advert on screen and reports to the network, once, whether it was
 * finished when closed.
 */
#include "platform/ads/local/AdOverlay.h"

#include <cmath>

#include "platform/ads/local/LocalAdNetwork.h"
#include "platform/canvas/Text.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

void AdOverlay::Start() {
    Refresh();
}

void AdOverlay::Update() {
    // Unscaled time keeps the countdown going while game time is paused.
    _elapsed += Time::unscaledDeltaTime();
    Refresh();
    FrameDemand::Within(0);  // the countdown runs on real time
}

void AdOverlay::Refresh() {
    if (closeButton) {
        closeButton->SetActive(canClose());
    }
    if (countdown) {
        const double left = lengthSeconds - _elapsed;
        // Rounding up shows 1 until the very end: 0.3 seconds left reads as 1, not 0.
        countdown->text =
            left > 0 ? "Advert ends in " + std::to_string(static_cast<int>(std::ceil(left)))
                     : std::string("Thanks for watching");
    }
}

void AdOverlay::Close() {
    if (_closed) {
        return;
    }
    // Set before anything else so that a repeated close cannot report twice.
    _closed = true;
    const bool watched = finished();
    Destroy(gameObject());
    if (auto owner = network.lock()) {
        owner->OnOverlayClosed(placementId, watched);
    }
}
