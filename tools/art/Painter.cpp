/*
 * Turns JSON layer entries into a tree of layers, then paints that tree straight into an image.
 * Parsing resolves palette colours and named definitions up front, so painting reads no JSON.
 * Paint walks the pixels and hands each one, as a point in picture units, to the layers in list
 * order; groups map the point into their own frame and pass it on. Clip coverage and opacity are
 * multiplied on the way down, and the shape layers at the leaves do the blending.
 */
#include "art/Painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <nlohmann/json.hpp>

namespace tools {

namespace {

// Turns a signed distance into the covered share of a pixel, using a ramp `softness` wide centred
// on the edge. With softness 0.01, a distance of 0 gives 0.5, 0.0025 gives 0.25, and -0.005 or
// less gives 1. `softness` must be above 0.
float Coverage(float distance, float softness) {
    return std::clamp(0.5f - distance / softness, 0.0f, 1.0f);
}

class ShapeLayer : public Layer {
public:
    std::unique_ptr<Shape> shape;
    std::unique_ptr<Fill> fill;
    std::unique_ptr<Shape> clipShape;
    Rgba strokeColor;
    float strokeWidth = 0;
    float soft = 0;
    float opacity = 1;
    bool add = false;

    void PaintPixel(Image& image, int x, int y, Vec2 p, float pixel, float clip,
                    float outerOpacity) const override {
        // Even with `soft` at 0 the ramp is one pixel wide, which smooths the edge. Only the fill
        // uses it; clip and stroke edges stay one pixel sharp.
        float softness = std::max(pixel, soft);
        if (clipShape) {
            clip *= Coverage(clipShape->Distance(p), pixel);
        }
        if (clip <= 0) {
            return;
        }
        float d = shape->Distance(p);
        float alpha = opacity * outerOpacity * clip;
        if (fill) {
            float coverage = Coverage(d, softness);
            if (coverage > 0) {
                // The fill is sampled in the layer's frame, not the shape's: a gradient stays put
                // when the shape's own "move" or "rotate" changes, but follows an enclosing group.
                Rgba color = fill->At(p, pixel);
                if (add) {
                    image.BlendAdd(x, y, color, coverage * alpha);
                } else {
                    image.BlendOver(x, y, color, coverage * alpha);
                }
            }
        }
        if (strokeWidth > 0) {
            // The stroke straddles the edge, half inside and half outside. It is painted after the
            // fill and so covers the fill's rim.
            float coverage = Coverage(std::abs(d) - strokeWidth / 2, pixel);
            if (coverage > 0) {
                image.BlendOver(x, y, strokeColor, coverage * alpha);
            }
        }
    }
};

// Layers drawn in their own frame: moved, turned and scaled together, and clipped together.
class GroupLayer : public Layer {
public:
    std::vector<std::unique_ptr<Layer>> own;
    std::unique_ptr<Shape> clipShape;
    Vec2 move;
    float cosine = 1, sine = 0, scaleX = 1, scaleY = 1, opacity = 1;

    void PaintPixel(Image& image, int x, int y, Vec2 p, float pixel, float clip,
                    float outerOpacity) const override {
        if (clipShape) {
            // The clip is measured before the point is transformed, so it lies in the parent's
            // frame and does not move with the group.
            clip *= Coverage(clipShape->Distance(p), pixel);
        }
        if (clip <= 0) {
            return;
        }
        Vec2 q{p.x - move.x, p.y - move.y};
        // Inverse of the placement: children are scaled, then turned, then moved. With move (0.5,
        // 0) and a turn of 90 degrees, the point (0.5, 0.2) becomes (0.2, 0).
        Vec2 local{(q.x * cosine + q.y * sine) / scaleX, (-q.x * sine + q.y * cosine) / scaleY};
        // A pixel spans more units in a shrunken frame: 0.01 at scales 0.5 and 1 becomes 0.02. The
        // smaller scale sets the ramp for both axes.
        float localPixel = pixel / std::min(scaleX, scaleY);
        for (const auto& child : own) {
            // Opacity reaches each child separately, so overlapping children of a half-opaque
            // group show through one another.
            child->PaintPixel(image, x, y, local, localPixel, clip, opacity * outerOpacity);
        }
    }
};

// Accepted settings besides the shape names, including those ParseShape reads, such as "grow" and
// "width". A new setting must be listed here or ParseLayer rejects it.
const std::vector<std::string>& LayerKeys() {
    static const std::vector<std::string> keys = {
        "fill",   "stroke", "soft",  "clip",      "opacity", "blend", "move",
        "rotate", "scale",  "pivot", "grow",      "outline", "width", "closed",
        "start",  "of",     "inner", "frequency", "group",   "use",   "note"};
    return keys;
}

// Declared ahead because ParseLayers and ParseLayer call each other.
std::unique_ptr<Layer> ParseLayer(const Json& json, const Palette& palette,
                                  const LayerDefinitions& definitions, const std::string& where,
                                  int depth);

std::vector<std::unique_ptr<Layer>> ParseLayers(const Json& json, const Palette& palette,
                                                const LayerDefinitions& definitions,
                                                const std::string& where, int depth) {
    if (!json.is_array()) {
        throw InputError(where + ": must be a list of layers");
    }
    std::vector<std::unique_ptr<Layer>> layers;
    for (size_t i = 0; i < json.size(); ++i) {
        layers.push_back(ParseLayer(json[i], palette, definitions,
                                    where + "[" + std::to_string(i) + "]", depth));
    }
    return layers;
}

std::unique_ptr<Layer> ParseLayer(const Json& json, const Palette& palette,
                                  const LayerDefinitions& definitions, const std::string& where,
                                  int depth) {
    if (!json.is_object()) {
        throw InputError(where + ": a layer must be an object");
    }
    for (const auto& item : json.items()) {
        const auto& keys = LayerKeys();
        if (!IsShapeKey(item.key()) &&
            std::find(keys.begin(), keys.end(), item.key()) == keys.end()) {
            throw InputError(where + ": unknown setting '" + item.key() + "'");
        }
    }
    float opacity = json.value("opacity", 1.0f);
    std::unique_ptr<Shape> clip;
    if (json.contains("clip")) {
        clip = ParseShape(json["clip"], where + ".clip");
    }
    if (json.contains("group") || json.contains("use")) {
        // Stops definitions that lead back to themselves. The outermost group is at depth 0, so 17
        // nested groups pass and the next one throws.
        if (depth > 16) {
            throw InputError(where + ": groups nest too deeply (a definition uses itself?)");
        }
        auto group = std::make_unique<GroupLayer>();
        const Json* list = nullptr;
        if (json.contains("use")) {
            std::string name = json["use"].get<std::string>();
            auto it = definitions.find(name);
            if (it == definitions.end()) {
                throw InputError(where + ": no layers are defined as '" + name + "'");
            }
            list = &it->second;
        } else {
            list = &json["group"];
        }
        // A definition is parsed afresh at each use, and its errors name the place of use.
        group->own = ParseLayers(*list, palette, definitions, where, depth + 1);
        group->clipShape = std::move(clip);
        group->opacity = opacity;
        if (json.contains("move")) {
            group->move = {Number(json["move"][0], where + ".move"),
                           Number(json["move"][1], where + ".move")};
        }
        float degrees = json.value("rotate", 0.0f) * std::numbers::pi_v<float> / 180.0f;
        group->cosine = std::cos(degrees);
        group->sine = std::sin(degrees);
        // A group may be squashed: "scale" is one number or [x, y].
        if (json.contains("scale") && json["scale"].is_array() && json["scale"].size() == 2) {
            group->scaleX = Number(json["scale"][0], where + ".scale");
            group->scaleY = Number(json["scale"][1], where + ".scale");
        } else if (json.contains("scale")) {
            group->scaleX = group->scaleY = Number(json["scale"], where + ".scale");
        }
        // PaintPixel divides by both scales.
        if (group->scaleX <= 0 || group->scaleY <= 0) {
            throw InputError(where + ".scale: must be above 0");
        }
        return group;
    }
    auto layer = std::make_unique<ShapeLayer>();
    // The whole entry is passed on, so "move", "rotate", "scale" and "pivot" place the shape
    // itself here.
    layer->shape = ParseShape(json, where);
    layer->clipShape = std::move(clip);
    layer->opacity = opacity;
    layer->soft = json.value("soft", 0.0f);
    layer->add = json.value("blend", std::string("over")) == "add";
    if (json.contains("fill")) {
        layer->fill = ParseFill(json["fill"], palette, where + ".fill");
    }
    if (json.contains("stroke")) {
        const Json& stroke = json["stroke"];
        if (!stroke.is_array() || stroke.size() != 2) {
            throw InputError(where + ".stroke: must be [colour, width]");
        }
        layer->strokeColor = palette.Parse(stroke[0], where + ".stroke");
        layer->strokeWidth = Number(stroke[1], where + ".stroke");
    }
    if (!layer->fill && layer->strokeWidth <= 0) {
        throw InputError(where + ": has neither a fill nor a stroke");
    }
    return layer;
}

}  // namespace

// Defined here, where Layer is a complete type, as destroying the owned pointers requires.
LayerList::LayerList() = default;
LayerList::~LayerList() = default;
LayerList::LayerList(LayerList&&) noexcept = default;
LayerList& LayerList::operator=(LayerList&&) noexcept = default;

LayerList LayerList::Parse(const Json& json, const Palette& palette,
                           const LayerDefinitions& definitions, const std::string& where) {
    LayerList list;
    list._layers = ParseLayers(json, palette, definitions, where, 0);
    return list;
}

// Takes over the layers and leaves `other` empty. `other` must be a different list, since the loop
// walks it while this one grows.
void LayerList::Append(LayerList&& other) {
    for (auto& layer : other._layers) {
        _layers.push_back(std::move(layer));
    }
    other._layers.clear();
}

void LayerList::Paint(Image& image) const {
    // For a 200 by 100 image, `half` is 50 and `pixel` 0.02, so the first pixel's centre lands at
    // (-1.99, -0.99).
    float half = static_cast<float>(std::min(image.Width(), image.Height())) / 2;
    float pixel = 1.0f / half;
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            Vec2 p{(static_cast<float>(x) + 0.5f - static_cast<float>(image.Width()) / 2) * pixel,
                   (static_cast<float>(y) + 0.5f - static_cast<float>(image.Height()) / 2) * pixel};
            for (const auto& layer : _layers) {
                layer->PaintPixel(image, x, y, p, pixel, 1.0f, 1.0f);
            }
        }
    }
}

}  // namespace tools
