#pragma once
// Gathers the enabled cameras and drawables into a FrameData, batching what can share a call.

#include <memory>

#include "platform/gfx/FrameData.h"
#include "platform/gfx/UiDrawList.h"

/// Batching rules: all cubes of one material form one batch; sprites are sorted by sorting
/// order and neighbours with the same texture and material share a batch; each particle
/// system is one batch; neighbouring interface quads with the same texture, greyscale flag
/// and clip share a batch.
class FrameBuilder {
public:
    /// Fills `frame` (reusing its storage) for a screen of `screenSize` pixels.
    static void Build(FrameData& frame, const Vector2& screenSize, const UiDrawList& ui);
    /// What a cube without a material is drawn with (plain white, shaded).
    static const std::shared_ptr<Material>& DefaultCubeMaterial();
    /// What sprites and particles without a material are drawn with (their texture as it is).
    static const std::shared_ptr<Material>& DefaultSpriteMaterial();
};
