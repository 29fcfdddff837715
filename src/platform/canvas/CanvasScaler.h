#pragma once
// Sets how large a root canvas's units are, so a layout made for one window size fits others.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// Lives on a root canvas's object.
class CanvasScaler final : public Component {
public:
    enum class ScaleMode {
        /// A canvas unit is `constantScaleFactor` window pixels whatever the window's size.
        ConstantPixelSize,
        /// The canvas is scaled so the reference resolution fits the window, blending the
        /// width and height ratios by `matchWidthOrHeight`.
        ScaleWithScreenSize,
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float constantScaleFactor = 1;
    /// The window size the layout was made for, in canvas units.
    Vector2 referenceResolution{800, 600};
    /// 0: match the width, 1: match the height, in between: a logarithmic blend of both.
    float matchWidthOrHeight = 0;

    /// Window pixels per canvas unit for a window of `screenSize` pixels. Settings that cannot
    /// give a size (a reference or window of no size, a factor of 0) give 1, with a warning
    /// for the settings.
    float ScaleFactorFor(Vector2 screenSize) const;

protected:
    bool WantsFrameCallbacks() const override { return false; }

private:
    mutable bool _warned = false;
};
