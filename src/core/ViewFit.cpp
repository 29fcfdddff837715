#include "core/ViewFit.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ClassState.h"
#include "platform/gfx/Camera.h"

namespace ViewFit {

namespace {
std::optional<Area> freeArea;
const ClassStateReset kResetArea{[] { freeArea.reset(); }};
}  // namespace

std::optional<Area> FreeArea() {
    return freeArea;
}

void SetFreeArea(std::optional<Area> area) {
    freeArea = area;
}

Placement Fit(const Camera& camera, const Area& area, float radius) {
    // The part of the window the camera draws into (above the banner's strip, if one shows):
    // its top is the window's, so the area's window coordinates hold in it unchanged.
    const Vector2 window = camera.viewSize();
    Placement placement;
    if (!(window.x > 0 && window.y > 0) || !(area.max.x > area.min.x) ||
        !(area.max.y > area.min.y)) {
        return placement;
    }
    // Square pixels: one tangent unit per half window height over tan(half the vertical angle).
    const float halfHeight = window.y * 0.5f;
    const float tanPerPixel = std::tan(glm::radians(camera.fieldOfView) * 0.5f) / halfHeight;
    const Vector2 centre = (area.min + area.max) * 0.5f;
    placement.shift = {(centre.x - window.x * 0.5f) * tanPerPixel,
                       (halfHeight - centre.y) * tanPerPixel};
    const float halfSide = std::min(area.max.x - area.min.x, area.max.y - area.min.y) * 0.5f;
    const float m = halfSide * tanPerPixel;
    // A sphere at depth d looks r / sqrt(d² - r²) tangent units large: it fits m at
    // d = r * sqrt(1 + 1/m²).
    placement.fitDepth = m > 0 ? radius * std::sqrt(1.0f + 1.0f / (m * m)) : 0;
    return placement;
}

Area FreeAreaAround(Vector2 window, const std::vector<Area>& parts) {
    float top = 0;
    float bottom = window.y;
    float left = 0;
    float right = window.x;
    auto acrossTheMiddle = [&window](const Area& part) {
        return part.min.y < window.y * 0.5f && part.max.y > window.y * 0.5f;
    };
    for (const Area& part : parts) {
        const Vector2 centre = (part.min + part.max) * 0.5f;
        if (acrossTheMiddle(part)) {
            // at a side: it narrows the band (below), not its height
        } else if (centre.y < window.y * 0.5f) {
            top = std::max(top, part.max.y);
        } else {
            bottom = std::min(bottom, part.min.y);
        }
        if (centre.x < window.x * 0.5f) {
            left = std::max(left, part.max.x);
        } else {
            right = std::min(right, part.min.x);
        }
    }
    // A part across the middle that reaches into the band's height takes its side of it.
    float bandLeft = 0;
    float bandRight = window.x;
    for (const Area& part : parts) {
        if (!acrossTheMiddle(part) || part.max.y <= top || part.min.y >= bottom) {
            continue;
        }
        if ((part.min.x + part.max.x) * 0.5f < window.x * 0.5f) {
            bandLeft = std::max(bandLeft, part.max.x);
        } else {
            bandRight = std::min(bandRight, part.min.x);
        }
    }
    const Area band{{bandLeft, top}, {std::max(bandLeft, bandRight), std::max(top, bottom)}};
    const Area column{{left, 0}, {std::max(left, right), window.y}};
    auto circle = [](const Area& a) { return std::min(a.max.x - a.min.x, a.max.y - a.min.y); };
    return circle(column) > circle(band) ? column : band;
}

}  // namespace ViewFit
