#pragma once
// The painter's fills: plain colours, gradients, lit spheres and patterns, from the art records.

#include <map>
#include <memory>
#include <string>

#include "art/Shapes.h"
#include "common/Image.h"
#include "common/ToolInput.h"

namespace tools {

/// Named colours: a family's own, falling back to the file's shared ones.
class Palette {
public:
    Palette() = default;
    /// Colours read from a JSON object of name → colour text, looking further in `parent`.
    Palette(const Json& json, const Palette* parent, const std::string& where);

    /// Reads "#RRGGBB", "#RRGGBBAA" or "$name", each optionally followed by "@alpha"
    /// (for example "$ink@0.5"); throws InputError naming `where` when unreadable.
    Rgba Parse(const Json& value, const std::string& where) const;
    /// Adds or replaces a named colour.
    void Set(const std::string& name, const Rgba& color) { _colors[name] = color; }

private:
    std::map<std::string, Rgba> _colors;
    const Palette* _parent = nullptr;  // outlives this palette; set by the owner of both
};

/// What colour a shape is painted with at each point.
class Fill {
public:
    virtual ~Fill() = default;
    /// The colour at `p`; `pixel` is the size of one pixel in picture units (for smooth edges).
    virtual Rgba At(Vec2 p, float pixel) const = 0;
};

/// Builds the fill described by `json`; throws InputError naming `where` when it is wrong.
std::unique_ptr<Fill> ParseFill(const Json& json, const Palette& palette, const std::string& where);

}  // namespace tools
