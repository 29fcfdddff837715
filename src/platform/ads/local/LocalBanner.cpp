/*
 * Loads a banner after a delay, builds it as a canvas along the bottom edge and reserves that
 * space through the screen's bottom inset. LocalBannerAds owns the loading and the wish to be
 * shown; the BannerStrip it builds handles the inset, the rotation of adverts and the fitting of
 * the text. A load counter ties each delayed answer to its request, and the strip is activated
 * only after its fields are filled, since its callbacks read them.
 */
#include "platform/ads/local/LocalBanner.h"

#include <cmath>
#include <utility>

#include "platform/ads/local/AdLayout.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasScaler.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/DelayedCall.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Screen.h"

namespace {

constexpr Color kStripColour{0.05f, 0.07f, 0.16f, 1};
constexpr Color kEdgeColour{0.45f, 0.55f, 0.95f, 1};

using ads::kAdvertDim;
using ads::kAdvertText;
using ads::Line;
using ads::Part;

}  // namespace

// Canvas units times the canvas scale, rounded to the nearest pixel: 56 at a scale of 1.25 gives
// 70. Without a canvas the scale counts as 1.
int BannerStrip::PixelHeight() const {
    const Canvas* canvas = gameObject().GetComponent<Canvas>();
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    return static_cast<int>(std::lround(kHeight * scale));
}

void BannerStrip::Start() {
    ShowAdvert(0);
}

// Takes the space as soon as the strip appears instead of waiting for its first Update.
void BannerStrip::OnEnable() {
    HoldInset();
}

void BannerStrip::Update() {
    // The scale follows the window, so the inset is kept up to date each frame.
    HoldInset();
    // The width follows the window too; the call returns early when neither width nor text has
    // changed.
    FitLine();
    _shownFor += Time::unscaledDeltaTime();
    if (adverts.size() > 1) {
        if (_shownFor >= kCycleSeconds) {
            // Starts the timer again from 0, so the demand below then asks for a full cycle. After
            // 12 of the 20 seconds it would ask for a frame within 8.
            ShowAdvert((_current + 1) % adverts.size());
        }
        // The next advert comes on time even while the loop sleeps on a still screen.
        FrameDemand::Within(kCycleSeconds - _shownFor);
    }
}

void BannerStrip::OnDisable() {
    Screen::SetBottomInset(0);
}

void BannerStrip::OnDestroy() {
    Screen::SetBottomInset(0);
}

void BannerStrip::HoldInset() {
    Screen::SetBottomInset(PixelHeight());
}

// Tries one line first, from the largest size down, and falls back to wrapped lines judged by
// height. The width and text last fitted are remembered, so the measuring loops run only when one
// of them changes.
void BannerStrip::FitLine() {
    Text* text = line.Get();
    if (text == nullptr) {
        return;
    }
    const float width = text->rectTransform().rect().width;
    if (width == _fittedWidth && text->text == _fittedText) {
        return;
    }
    _fittedWidth = width;
    _fittedText = text->text;
    // Measured in canvas units, a line drawn at a small pixel size can come out a little
    // wider (glyph advances round up): a one-line fit keeps some slack.
    const float oneLine = width * 0.94f;
    text->fontSize = kTextSize;
    // With a width of 400 the limit is 376. A line measuring 400 at size 24 would, if it shrinks
    // in proportion, measure about 383 at 23 and 367 at 22, and stay at 22.
    while (text->fontSize > kOneLineMinSize && text->PreferredSize().x > oneLine) {
        text->fontSize -= 1;
    }
    if (text->PreferredSize().x <= oneLine) {
        return;
    }
    // A little margin above and below the lines, so none touches the strip's edges.
    const float room = kHeight - 8;
    // Wrapped text is limited by height, so the search starts over from the largest size, with 48
    // of the strip's 56 units to fill. It ends at the minimum size whether or not the text fits.
    text->fontSize = kTextSize;
    while (text->fontSize > kMinTextSize && text->PreferredSize().y > room) {
        text->fontSize -= 1;
    }
}

// An index past the end, which is what Start passes for an empty list, gives the stock line and no
// picture.
void BannerStrip::ShowAdvert(size_t index) {
    _current = index;
    _shownFor = 0;
    const HouseAdvert* advert = index < adverts.size() ? &adverts[index] : nullptr;
    if (Image* image = picture.Get()) {
        image->sprite = advert ? advert->picture : nullptr;
        // Switched off when there is no picture, because an Image without a sprite still draws as
        // a plain box, as the strip's own background does.
        image->SetEnabled(advert != nullptr && advert->picture != nullptr);
    }
    if (Text* text = line.Get()) {
        text->text = advert ? advert->text : std::string("Thank you for playing");
    }
    // Fitted at once, so the new line is not drawn at the size chosen for the previous one.
    FitLine();
}

LocalBannerAds::LocalBannerAds(ads::AdFaults faults, std::vector<HouseAdvert> adverts,
                               uint64_t seed)
    : _faults(faults), _adverts(std::move(adverts)), _random(seed) {}

LocalBannerAds::~LocalBannerAds() {
    Destroy();
}

void LocalBannerAds::Load(const std::string&, std::function<void()> loaded,
                          std::function<void(const std::string& message)> failed) {
    // The old strip goes at once, not when the new one arrives, so no banner is up during the
    // latency.
    Destroy();
    // Destroy has just raised the counter as well: a first load gets number 2 and a second gets 4.
    // The first answer then finds 4 instead of 2 and returns without calling either callback.
    const uint64_t load = ++_load;
    // With the Fail fault set, the draw is skipped and the generator does not advance.
    const bool filled =
        _faults.banner != ads::BannerFault::Fail &&
        std::uniform_real_distribution<double>(0.0, 1.0)(_random) < _faults.fillRate;
    std::weak_ptr<LocalBannerAds> self = weak_from_this();
    DelayedCall::After(
        _faults.latencyMs / 1000.0,
        [self, load, filled, loaded = std::move(loaded), failed = std::move(failed)] {
            auto banner = self.lock();
            if (!banner || banner->_load != load) {
                return;
            }
            if (!filled) {
                if (failed) {
                    failed("Banner failed to load: no house advert for the banner");
                }
                return;
            }
            // Built before the callback, so `loaded` can already reach the strip, to hide it for
            // example.
            banner->Build();
            if (loaded) {
                loaded();
            }
        },
        nullptr, true);
}

void LocalBannerAds::Build() {
    GameObject& root = GameObject::Create(BannerStrip::kRootName);
    // Kept inactive while it is put together, so the strip's callbacks do not run before its
    // adverts, picture and line are set.
    root.SetActive(false);
    Canvas& canvas = root.AddComponent<Canvas>();
    // Over the game, under a full-screen advert.
    canvas.sortingOrder = LocalAdNetwork::kSortingOrder - 1;
    // The strip itself raises the bottom inset; a canvas that obeyed it would be pushed up by its
    // own banner.
    canvas.ignoreBottomInset = true;
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {LocalAdNetwork::kReferenceWidth,
                                  LocalAdNetwork::kReferenceHeight};
    scaler.matchWidthOrHeight = 0.5f;
    const float h = BannerStrip::kHeight;
    RectTransform& strip =
        Part("HouseBannerStrip", root.transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, h});
    // The strip takes its taps, so nothing of the game reacts through it.
    strip.gameObject().AddComponent<Image>().color = kStripColour;
    Part("HouseBannerEdge", strip.transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2})
        .gameObject()
        .AddComponent<Image>()
        .color = kEdgeColour;
    RectTransform& pictureRect = Part("HouseBannerPicture", strip.transform(), {0, 0.5f}, {0, 0.5f},
                                      {0, 0.5f}, {12, 0}, {h - 10, h - 10});
    Image& picture = pictureRect.gameObject().AddComponent<Image>();
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // Leaves room for the picture and the tag. On a canvas 1280 wide the text spans 118 to 1202,
    // while the picture ends at 58 and the tag begins at 1208.
    Text& line = Line(Part("HouseBannerText", strip.transform(), {0, 0}, {1, 1}, {0.5f, 0.5f},
                           {20, 0}, {-(h + 140), 0}),
                      "", BannerStrip::kTextSize, TextAnchor::MiddleCenter, kAdvertText);
    Line(Part("HouseBannerTag", strip.transform(), {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-12, 0},
              {60, 30}),
         "Ad", 20, TextAnchor::MiddleRight, kAdvertDim);

    BannerStrip& component = root.AddComponent<BannerStrip>();
    component.adverts = _adverts;
    component.picture = Ref<Image>(&picture);
    component.line = Ref<Text>(&line);
    _strip = Ref<BannerStrip>(&component);
    // Applies the last Show or Hide, including one made during the latency.
    root.SetActive(_wanted);
}

void LocalBannerAds::Show() {
    _wanted = true;
    if (BannerStrip* strip = _strip.Get()) {
        strip->gameObject().SetActive(true);
    }
}

// The wish outlives the strip: after Hide, a newly loaded banner stays hidden until Show.
void LocalBannerAds::Hide() {
    _wanted = false;
    if (BannerStrip* strip = _strip.Get()) {
        strip->gameObject().SetActive(false);
    }
}

// Raising the counter also cancels a load still waiting for its answer.
void LocalBannerAds::Destroy() {
    ++_load;
    if (BannerStrip* strip = _strip.Get()) {
        // Deactivating first makes the strip give back the bottom inset through OnDisable. The
        // destroying call needs its leading colons, as the plain name would mean this method.
        strip->gameObject().SetActive(false);
        ::Destroy(strip->gameObject());
    }
    _strip.Reset();
}

bool LocalBannerAds::IsShown() const {
    const BannerStrip* strip = _strip.Get();
    return strip != nullptr && strip->gameObject().activeInHierarchy();
}
