#pragma once
// Measures the part of the window the in-game interface leaves free for the block.

#include <vector>

#include "core/ViewFit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class RectTransform;

/// Sits on the in-game menu. Each frame it reports the window area around its shown `parts`
/// (the HUD panels and the corner buttons) to `ViewFit`, so the block is framed inside it.
class HudFreeArea final : public Component {
public:
    /// The interface's pieces the block must keep clear of.
    std::vector<Ref<RectTransform>> parts;

protected:
    void LateUpdate() override;

private:
    // The shown parts' window areas, kept between frames so a frame allocates nothing.
    std::vector<ViewFit::Area> _shown;
};
