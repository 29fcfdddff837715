#pragma once
// Where the selected design's picture stands on the in-game menu: at the left edge, halfway
// down, or in the top right corner under the corner buttons and the match-it pass button,
// whichever leaves the block the larger free area. A wide window keeps it at the left edge
// beside the block's column; a tall one puts it at the top, where the block's band has room
// to spare; an upright window near square keeps it at the side, where the band is wider
// than it is tall.

#include <vector>

#include "core/ViewFit.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class RectTransform;

/// On the picture's full-size slot (a direct child of the in-game menu's canvas); `picture`
/// is the scaled picture inside it, which grows out of the edge it stands at.
class SelectedCubePlacement final : public Component {
public:
    Ref<RectTransform> picture;
    /// The other pieces of the in-game menu the block keeps clear of.
    std::vector<Ref<RectTransform>> others;

    /// Whether the top corner leaves the block a larger circle than the side, for a `window`
    /// (pixels) with the `others` shown and the picture at `side` or at `top` (window areas).
    static bool TopIsRoomier(Vector2 window, std::vector<ViewFit::Area>& others,
                             const ViewFit::Area& side, const ViewFit::Area& top);

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
    bool _placed = false;
    bool _atTheTop = false;
    // Kept between frames so a frame allocates nothing.
    std::vector<ViewFit::Area> _shown;
};
