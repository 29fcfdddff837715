#pragma once
// The picture of the selected design at the edge of the screen.

#include "platform/canvas/PointerHandlers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Image;

/// One per game screen. It grows in when a cube is selected and shrinks away when the
/// selection ends; tapping it gives the selection up.
class SelectedCube final : public Component, public IPointerClickHandler {
public:
    /// The live picture, set when it is created.
    static inline Ref<SelectedCube> Instance;
    /// The image that shows the design.
    static inline Ref<Image> image;
    /// Seconds the picture takes to grow in.
    static constexpr float kShowDuration = 0.25f;

    /// Shows design `textureIndex`, growing in with a slight overshoot.
    static void ShowCube(int textureIndex);
    /// Shrinks the picture away over `duration` seconds (at once for 0).
    static void HideCube(float duration);
    /// Deselects the current game's cube; without a game it does nothing.
    void OnPointerClick(const PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }
};
