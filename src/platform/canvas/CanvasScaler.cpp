#include "platform/canvas/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

bool Usable(float value) {
    return std::isfinite(value) && value > 0;
}

}  // namespace

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) {
        if (Usable(constantScaleFactor)) {
            return constantScaleFactor;
        }
        if (!_warned) {
            _warned = true;
            Log::Warning("Canvas scaler on '" + name() + "' has an unusable scale factor; using 1");
        }
        return 1;
    }
    if (!Usable(referenceResolution.x) || !Usable(referenceResolution.y)) {
        if (!_warned) {
            _warned = true;
            Log::Warning("Canvas scaler on '" + name() +
                         "' has a reference resolution without a size; using scale 1");
        }
        return 1;
    }
    if (!Usable(screenSize.x) || !Usable(screenSize.y)) {
        return 1;  // a minimised window: nothing is drawn anyway
    }
    float match =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0;
    // Blending the logarithms keeps the result symmetric: a window twice as wide and half as
    // high as the reference scales by 1 at match 0.5.
    float logWidth = std::log2(screenSize.x / referenceResolution.x);
    float logHeight = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}
