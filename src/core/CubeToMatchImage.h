#pragma once
// Marks the image on which the match-it mode shows the design to find.

#include "platform/canvas/Image.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

/// Placed next to the image that shows the target design, so the mode can find that image.
class CubeToMatchImage final : public Component {
public:
    /// The image on the same object, or null.
    Image* image() const { return gameObject().GetComponent<Image>(); }

protected:
    bool WantsFrameCallbacks() const override { return false; }
};
