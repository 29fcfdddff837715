#pragma once
// How a drawn surface looks: its texture, tint and shading. Renderers batch by material.

#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/gfx/Texture.h"

/// Shared by every renderer that shows the same look; all cubes of one material are drawn
/// together, so share one material object rather than making equal copies.
class Material {
public:
    explicit Material(std::string name = {}, std::shared_ptr<Texture> texture = nullptr,
                      const Color& color = Color::White())
        : mainTexture(std::move(texture)), color(color), _name(std::move(name)) {}

    const std::string& name() const { return _name; }

    /// The picture (null: plain colour).
    std::shared_ptr<Texture> mainTexture;
    /// Multiplies the texture (and each drawn object's own tint).
    Color color;
    /// Show the colours as shades of grey (pictures of things not yet owned).
    bool greyscale = false;
    /// Shade cube faces by a fixed light so a block reads as solid; sprites and particles are
    /// never shaded.
    bool lit = true;
    /// Draw as solid whatever the texture's alpha says: a cube's face fills the see-through
    /// margin an atlas tile keeps for the interface's pictures of it.
    bool solid = false;

private:
    std::string _name;
};
