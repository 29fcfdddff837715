#include "scenes/main/ShorterSideView.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/gfx/Camera.h"

float ShorterSideView::VerticalDegreesFor(float shorterSideDegrees, float width, float height) {
    if (!(width > 0) || !(height > 0) || height <= width) {
        return shorterSideDegrees;
    }
    constexpr float kDegreesPerRadian = 57.2957795f;
    float halfAcross = shorterSideDegrees / kDegreesPerRadian / 2;
    return 2 * std::atan(std::tan(halfAcross) * height / width) * kDegreesPerRadian;
}

void ShorterSideView::Awake() {
    Apply();
}

void ShorterSideView::LateUpdate() {
    // Cheap enough to follow every resize and rotation of the window as it happens.
    Apply();
}

void ShorterSideView::Apply() {
    if (auto* camera = gameObject().GetComponent<Camera>()) {
        // The part above the banner's strip, so the block fits where it is seen.
        Vector2 size = camera->viewSize();
        camera->fieldOfView = VerticalDegreesFor(shorterSideDegrees, size.x, size.y);
    }
}
