/*
 * Fills placements by a random draw and runs one full-screen advert at a time. Load waits out the
 * latency and marks the placement ready; Show uses that mark up, builds the screen from canvas
 * parts and keeps the listener until OnOverlayClosed reports the ending. The delayed calls that
 * touch the network hold only a weak pointer to it, so the object must be owned by a shared_ptr or
 * those answers are lost. The faults decide latency, fill rate, timing and whether a show fails or
 * hangs.
 */
#include "platform/ads/local/LocalAdNetwork.h"

#include <utility>

#include "platform/ads/local/AdLayout.h"
#include "platform/ads/local/AdOverlay.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

constexpr Color kBackdrop{0.02f, 0.03f, 0.08f, 0.97f};
constexpr Color kCloseColour{0.9f, 0.3f, 0.35f, 1};

using ads::kAdvertDim;
using ads::kAdvertText;
using ads::Line;
using ads::Part;

}  // namespace

LocalAdNetwork::LocalAdNetwork(ads::AdFaults faults, std::vector<HouseAdvert> adverts,
                               uint64_t seed)
    : _faults(faults), _adverts(std::move(adverts)), _random(seed) {}

// A screen still up would outlive the network that has to hear of its closing, so it goes too.
LocalAdNetwork::~LocalAdNetwork() {
    if (_overlay) {
        Destroy(_overlay->gameObject());
    }
}

// Only the flag changes, once the latency has passed: 250 ms becomes a delay of 0.25 s. The
// arguments play no part, and Load does not wait for the flag.
void LocalAdNetwork::Initialize(const std::string&, bool, bool) {
    std::weak_ptr<LocalAdNetwork> self = weak_from_this();
    DelayedCall::After(
        _faults.latencyMs / 1000.0,
        [self] {
            if (auto network = self.lock()) {
                network->_initialized = true;
            }
        },
        nullptr, true);
}

// The draw lies between 0 and 1 and fills when it is below the fill rate: at a rate of 0.7, a draw
// of 0.65 fills and 0.7 does not. As it is made before the delay, outcomes follow the order of the
// Load calls, and a rate changed during the latency affects later loads only.
void LocalAdNetwork::Load(const std::string& placementId, AdLoadListener listener) {
    std::weak_ptr<LocalAdNetwork> self = weak_from_this();
    // The fill is drawn now from the network's own generator, so the game's seeded draws stay
    // as they are with or without adverts.
    const bool filled =
        std::uniform_real_distribution<double>(0.0, 1.0)(_random) < _faults.fillRate;
    DelayedCall::After(
        _faults.latencyMs / 1000.0,
        [self, placementId, filled, listener = std::move(listener)] {
            auto network = self.lock();
            if (!network) {
                return;
            }
            if (filled) {
                // Marked before the listener runs, so the listener may call Show straight away.
                // The marks are a set: loading a placement twice still gives one show.
                network->_ready.insert(placementId);
                if (listener.loaded) {
                    listener.loaded(placementId);
                }
            } else if (listener.failed) {
                listener.failed(placementId, "NO_FILL",
                                "No advert is available for this placement");
            }
        },
        nullptr, true);
}

bool LocalAdNetwork::IsReady(const std::string& placementId) const {
    return _ready.count(placementId) != 0;
}

std::string LocalAdNetwork::Showing() const {
    return _overlay ? _overlay->placementId : std::string();
}

AdOverlay* LocalAdNetwork::overlay() const {
    return _overlay.Get();
}

// The checks run in order and the first that applies names the error, so an unloaded placement
// gets NOT_READY even while another advert is up. A refused show leaves the ready mark in place,
// so it can be tried again without a new load.
void LocalAdNetwork::Show(const std::string& placementId, AdShowListener listener) {
    std::string error;
    std::string message;
    if (!IsReady(placementId)) {
        error = "NOT_READY";
        message = "The placement has no loaded advert";
    } else if (_overlay) {
        error = "ALREADY_SHOWING";
        message = "Another advert is on screen";
    } else if (_faults.show == ads::ShowFault::Fail) {
        error = "SHOW_FAILED";
        message = "The advert could not be shown";
    }
    if (!error.empty()) {
        // Captures copies and not the network, so the refusal is still reported if the network
        // goes away first.
        DelayedCall::SkipFrames(0, [placementId, error, message, listener = std::move(listener)] {
            if (listener.failed) {
                listener.failed(placementId, error, message);
            }
        });
        return;
    }
    // From here the show goes ahead and the mark is spent; the next one needs another Load. The
    // single listener slot is enough because a second show is refused while an overlay exists.
    _ready.erase(placementId);
    _showListener = std::move(listener);

    GameObject& root = GameObject::Create(AdOverlay::kRootName);
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    // A full-screen advert covers the banner's strip too.
    canvas.ignoreBottomInset = true;
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {kReferenceWidth, kReferenceHeight};
    scaler.matchWidthOrHeight = 0.5f;
    // The backdrop takes every tap, so nothing of the game beneath reacts.
    GameObject& backdrop = GameObject::Create("HouseAdvertBackdrop", &root.transform());
    RectTransform& backdropRect = RectTransform::Of(backdrop);
    // The size adds to the stretched anchors, so the backdrop reaches 2000 units past each edge of
    // the canvas.
    backdropRect.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {4000, 4000});
    backdrop.AddComponent<Image>().color = kBackdrop;

    // Takes the adverts in turn: with three, successive shows use 0, 1, 2, 0. An empty list must
    // be caught first, as the remainder by zero is undefined; the screen then has no picture and a
    // stock line.
    const HouseAdvert* advert =
        _adverts.empty() ? nullptr : &_adverts[_nextAdvert++ % _adverts.size()];
    RectTransform& picture =
        Part("HouseAdvertPicture", root.transform(), {0.5f, 0.5f}, {0, 50}, {420, 420});
    Image& image = picture.gameObject().AddComponent<Image>();
    image.sprite = advert ? advert->picture : nullptr;
    image.preserveAspect = true;
    image.raycastTarget = false;
    // As wide as the window less a margin (a long line wraps in an upright window), with room
    // for two lines.
    Line(Part("HouseAdvertText", root.transform(), {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -225},
              {-48, 90}),
         advert ? advert->text : std::string("Thank you for playing"), 30, TextAnchor::MiddleCenter,
         kAdvertText);
    Line(Part("HouseAdvertTag", root.transform(), {0, 1}, {24, -20}, {300, 40}), "Advert", 24,
         TextAnchor::MiddleLeft, kAdvertDim);
    Text& countdown =
        Line(Part("HouseAdvertCountdown", root.transform(), {0.5f, 1}, {0, -20}, {500, 40}), "", 26,
             TextAnchor::MiddleCenter, kAdvertDim);
    RectTransform& close =
        Part(AdOverlay::kCloseButtonName, root.transform(), {1, 1}, {-24, -16}, {140, 56});
    close.gameObject().AddComponent<Image>().color = kCloseColour;
    Button& button = close.gameObject().AddComponent<Button>();
    Line(Part("HouseAdvertCloseText", close.transform(), {0.5f, 0.5f}, {0, 0}, {140, 56}), "Close",
         26, TextAnchor::MiddleCenter, kAdvertText);

    AdOverlay& overlay = root.AddComponent<AdOverlay>();
    overlay.placementId = placementId;
    // The times are copied, so changing the faults now affects the next advert, not this one. The
    // show fault is different: it is read again on closing.
    overlay.lengthSeconds = _faults.lengthSeconds;
    overlay.closeAfterSeconds = _faults.closeAfterSeconds;
    overlay.network = weak_from_this();
    overlay.countdown = Ref<Text>(&countdown);
    overlay.closeButton = Ref<GameObject>(&close.gameObject());
    _overlay = Ref<AdOverlay>(&overlay);
    Ref<AdOverlay> handle = _overlay;
    // The click holds its own Ref to this screen, checked before use, so a click arriving after
    // the screen is destroyed does nothing.
    button.onClick.Subscribe([handle] {
        if (handle) {
            handle->Close();
        }
    });
    // Reads the listener from the member when the call runs, so an advert closed before then,
    // which empties the slot, does not report a start.
    DelayedCall::SkipFrames(0, [self = weak_from_this(), placementId] {
        auto network = self.lock();
        if (network && network->_showListener.started) {
            network->_showListener.started(placementId);
        }
    });
}

// The caller says which ending it wants, and a mismatch closes nothing. With a length of 15 s and
// closing allowed from 5 s: at 3 s both kinds are refused, at 8 s only an early close works, at 15
// s only a full one.
bool LocalAdNetwork::CloseShowing(bool early) {
    AdOverlay* shown = _overlay.Get();
    if (shown == nullptr || !shown->canClose() || shown->finished() == early) {
        return false;
    }
    shown->Close();
    return true;
}

// The overlay and the listener slot are cleared before the callback, so a listener may start the
// next advert from inside it without being refused or having its new listener wiped. Clearing also
// comes before the hang check, so a hung advert silences its ending but does not block later
// shows.
void LocalAdNetwork::OnOverlayClosed(const std::string& placementId, bool finished) {
    _overlay.Reset();
    AdShowListener listener = std::move(_showListener);
    _showListener = {};
    // An advert that hangs never says how it ended.
    if (_faults.show == ads::ShowFault::Hang) {
        return;
    }
    if (listener.completed) {
        listener.completed(placementId, finished ? AdCompletion::Completed : AdCompletion::Skipped);
    }
}
