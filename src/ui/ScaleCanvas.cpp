#include "ui/ScaleCanvas.h"

#include <cmath>

#include "platform/canvas/CanvasScaler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/Screen.h"

namespace {

struct PortraitRow {
    float ratio;
    ScaleCanvas::Setting setting;
};

// Upright screens, by height ÷ width. Rows are tried in this order and every match applies.
constexpr PortraitRow kPortraitRows[] = {
    {1.33f, {{1075.2f, 806.4f}, 0.1f}}, {1.67f, {{800, 480}, 0}}, {1.7f, {{800, 480}, 0}},
    {1.78f, {{800, 480}, 0}},           {2.06f, {{800, 400}, 0}}, {2.0f, {{800, 400}, 0}},
    {2.33f, {{800, 480}, 0}},
};

// Screens at least as wide as high always get this reference resolution.
constexpr Vector2 kLandscapeResolution{480, 1500};

bool Near(float r, float row) {
    return std::abs(r - row) < ScaleCanvas::kRatioTolerance;
}

float LandscapeMatch(float r) {
    if (Near(r, 0.56f) || Near(r, 0.5f)) {
        return 0.916f;
    }
    if (Near(r, 0.66f)) {
        return 0.909f;
    }
    if (Near(r, 0.75f)) {
        return 0.897f;
    }
    return 0.924f;
}

}  // namespace

float ScaleCanvas::RatioFor(int width, int height) {
    if (width <= 0 || height < 0) {
        return 0;
    }
    double r = static_cast<double>(height) / width;
    return static_cast<float>(std::round(r * 100) / 100);
}

float ScaleCanvas::ratio() {
    return RatioFor(Screen::width(), Screen::height());
}

std::optional<ScaleCanvas::Setting> ScaleCanvas::SettingFor(int width, int height) {
    if (width <= 0 || height <= 0) {
        return std::nullopt;  // a minimised window has no shape
    }
    float r = RatioFor(width, height);
    if (width >= height) {
        return Setting{kLandscapeResolution, LandscapeMatch(r)};
    }
    std::optional<Setting> chosen;
    for (const PortraitRow& row : kPortraitRows) {
        if (Near(r, row.ratio)) {
            chosen = row.setting;
        }
    }
    return chosen;
}

void ScaleCanvas::Awake() {
    scaler = Ref<CanvasScaler>(gameObject().GetComponent<CanvasScaler>());
    if (!scaler) {
        Log::Warning("ScaleCanvas on '" + name() + "' has no canvas scaler beside it");
        return;
    }
    _authored = {scaler->referenceResolution, scaler->matchWidthOrHeight};
    Apply();
    _resized = Screen::resized.Subscribe([this](int, int) { Apply(); });
}

void ScaleCanvas::OnDestroy() {
    Screen::resized.Unsubscribe(_resized);
}

void ScaleCanvas::Apply() {
    CanvasScaler* s = scaler.Get();
    if (s == nullptr || Screen::width() <= 0 || Screen::height() <= 0) {
        return;  // a minimised window has no shape: keep what is set
    }
    // A shape without a row goes back to the authored values rather than keeping those of
    // the previous shape (a tablet turned from landscape to an unlisted portrait shape).
    Setting setting = SettingFor(Screen::width(), Screen::height()).value_or(_authored);
    s->referenceResolution = setting.referenceResolution;
    s->matchWidthOrHeight = setting.matchWidthOrHeight;
}
