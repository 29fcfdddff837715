#pragma once
// Keeps the gallery's whole layout on screen whatever the window's shape, side by side on
// landscape windows and stacked on portrait ones.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class CanvasScaler;
class RectTransform;

/// Lives beside the gallery's CanvasScaler. The gallery is two panes: the overview (atlas and
/// families) at the content's top-left, and the column (interface art and sounds) placed
/// beside or below it. Each arrangement has its own reference size; the scaler matches the
/// width on windows narrower than it and the height on wider ones, so the whole arrangement
/// always fits and the spare room falls around it.
class GalleryFit final : public Component {
public:
    /// One way of placing the panes, in canvas units.
    struct Arrangement {
        /// The content's size, used as the scaler's reference resolution.
        Vector2 size;
        /// Where the column's top-left corner sits, measured right and down from the
        /// content's top-left corner.
        Vector2 columnTopLeft;
    };

    /// The scaler on the same object (taken when created).
    Ref<CanvasScaler> scaler;
    /// The element holding both panes, centred on the canvas.
    Ref<RectTransform> content;
    /// The pane that moves between the arrangements.
    Ref<RectTransform> column;
    /// For windows at least as wide as high.
    Arrangement wide{};
    /// For windows higher than wide.
    Arrangement tall{};

    /// Places the panes and sets the scaler for a window of `width` x `height` pixels.
    void Apply(int width, int height);

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _resized;
};
