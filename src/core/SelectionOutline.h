#pragma once
// A bright frame around the selected cube, so the selection reads at a glance, not only by
// its pulse.

#include <memory>

#include "platform/engine/Ref.h"

class Cube;
class GameObject;
class Material;
class Transform;

/// Owned by a block: one outline object beside the block's cubes, shown around the selected
/// cube and following its pulse.
class SelectionOutline {
public:
    /// The selection's gold frame, or the hint's cool blue one.
    enum class Look { selection, hint };

    SelectionOutline() = default;
    explicit SelectionOutline(Look look) : _look(look) {}

    /// How much larger than the cube the frame stands.
    static constexpr float kScale = 1.1f;

    /// Puts the frame around `cube` (none: hides it). Called after the frame's tweens, so the
    /// frame follows the pulse exactly.
    void Follow(Cube* cube, Transform& holder);
    /// The frame's object, or null before a cube was first selected.
    GameObject* outline() const { return _object.Get(); }

    /// The material every outline shares: a frame of light around each face, clear inside.
    static const std::shared_ptr<Material>& OutlineMaterial();
    /// The material of the hint's frames: the same frame in another colour.
    static const std::shared_ptr<Material>& HintMaterial();
    /// The frames chosen with the high-contrast setting: a wide rim (white for the selection,
    /// cyan for the hint) with a black band inside it.
    static const std::shared_ptr<Material>& HighContrastMaterial();
    static const std::shared_ptr<Material>& HighContrastHintMaterial();

private:
    Look _look = Look::selection;
    Ref<GameObject> _object;
};
