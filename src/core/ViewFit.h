#pragma once
// Framing the block in the part of the window that the in-game interface leaves free.

#include <optional>
#include <vector>

#include "platform/engine/Math.h"

class Camera;

namespace ViewFit {

/// A rectangle of the window in pixels (origin top-left, y down).
struct Area {
    Vector2 min{0, 0};
    Vector2 max{0, 0};
    bool operator==(const Area&) const = default;
};

/// Where the block is put for a depth: the depth and the sideways shift that centres it on the
/// free area, per unit of depth.
struct Placement {
    /// The nearest depth at which the sphere fits the area whole.
    float fitDepth = 0;
    /// x and y of the block's centre at depth d are `shift * d`.
    Vector2 shift{0, 0};
};

/// The area the interface leaves free, as the in-game menu last measured it; none while no
/// menu measures (the block then uses the whole window and the mode's own nearest zoom).
std::optional<Area> FreeArea();
/// Sets (or clears) the free area.
void SetFreeArea(std::optional<Area> area);

/// How a sphere of `radius` is framed in `area` by `camera` (at the world origin, looking
/// along +z, as the puzzle camera is): centred on the area, and no nearer than where its
/// outline still fits inside it.
Placement Fit(const Camera& camera, const Area& area, float radius);

/// The free area of a `window` (pixels) around the interface's `parts`: the widest band across
/// the window between the parts at its top and its bottom, or the tallest column between the
/// parts at its left and its right, whichever holds the larger circle. A part across the
/// window's middle height (a picture at a side edge) narrows the band from its side instead.
Area FreeAreaAround(Vector2 window, const std::vector<Area>& parts);

}  // namespace ViewFit
