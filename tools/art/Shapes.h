#pragma once
// The painter's shapes: signed distance functions built from the art records' shape entries.

#include <memory>
#include <string>

#include "common/ToolInput.h"

namespace tools {

/// A point or direction in picture units (origin at the centre, y down).
struct Vec2 {
    float x = 0, y = 0;
};

/// A shape answers how far a point is from its edge: negative inside, positive outside.
class Shape {
public:
    virtual ~Shape() = default;
    /// The signed distance from `p` to the edge, after the shape's own move, turn and scale.
    float Distance(Vec2 p) const;

    /// The shape's own placement, read from "move", "rotate" (degrees) and "scale".
    void SetPlacement(Vec2 move, float degrees, float scale, Vec2 pivot);
    /// Grows the shape outwards by `amount` (negative shrinks).
    void SetGrow(float amount) { _grow = amount; }
    /// Keeps only a band of `width` along the edge.
    void SetOutline(float width) { _outline = width; }

protected:
    /// The distance in the shape's own frame.
    virtual float LocalDistance(Vec2 p) const = 0;

private:
    Vec2 _move;
    Vec2 _pivot;
    float _cos = 1, _sin = 0, _scale = 1;
    float _grow = 0, _outline = 0;
};

/// True when `key` names a shape (so a layer can tell its shape from its other settings).
bool IsShapeKey(const std::string& key);
/// Builds the shape described by the entry `json` (an object with one shape key); throws
/// InputError naming `where` when the entry is wrong.
std::unique_ptr<Shape> ParseShape(const Json& json, const std::string& where);

}  // namespace tools
