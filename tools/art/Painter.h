#pragma once
// Paints lists of layers (shapes with fills, strokes, clips and groups) into pictures.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "art/Fills.h"
#include "art/Shapes.h"
#include "common/Image.h"
#include "common/ToolInput.h"

namespace tools {

class Layer;

/// Named groups of layers that any layer list may place with {"use": name}.
using LayerDefinitions = std::map<std::string, Json>;

/// A parsed list of layers, painted in order (the first is at the back).
class LayerList {
public:
    /// An empty list.
    LayerList();
    ~LayerList();
    LayerList(LayerList&&) noexcept;
    LayerList& operator=(LayerList&&) noexcept;

    /// Parses `json` (an array of layer entries); throws InputError naming `where`.
    static LayerList Parse(const Json& json, const Palette& palette,
                           const LayerDefinitions& definitions, const std::string& where);
    /// Appends the layers of `other` after these.
    void Append(LayerList&& other);
    /// Paints every layer over `image`; picture units put the origin at the centre with one
    /// unit being half of the shorter side.
    void Paint(Image& image) const;
    /// True when the list has no layer.
    bool Empty() const { return _layers.empty(); }

private:
    std::vector<std::unique_ptr<Layer>> _layers;
};

/// One painted shape or a group of layers.
class Layer {
public:
    virtual ~Layer() = default;
    /// Paints the layer's contribution to the pixel at picture point `p`. `pixel` is the size
    /// of one pixel in the layer's own units and `clip` the coverage left by enclosing clips.
    virtual void PaintPixel(Image& image, int x, int y, Vec2 p, float pixel, float clip,
                            float opacity) const = 0;
};

}  // namespace tools
