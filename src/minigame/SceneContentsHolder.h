#pragma once
// The mini-game's play field: screen-space bounds, the scale to the reference resolution, the
// camera and its shaker. Every pooled object of the mini-game lives below this object.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Camera;

namespace Brisko::MiniGame {

class CameraShake;

/// One in the mini-game scene. World units are screen pixels with the origin at the centre;
/// sizes authored for the reference resolution are scaled by `resolutionModifier`.
///
/// The field is as tall as the screen and at most as wide as the reference resolution's shape
/// allows: on a portrait phone that is the whole screen, in a landscape window a portrait
/// column in the middle, so the ships keep their shape and the player can reach both sides.
class SceneContentsHolder final : public Component {
public:
    static inline Ref<SceneContentsHolder> Instance;

    Ref<Camera> miniGameCamera;
    Vector2 referenceResolution{1080, 1920};
    Ref<CameraShake> cameraShaker;

    static inline Vector2 resolutionModifier{1, 1};
    static inline float lhs = 0;
    static inline float rhs = 0;
    static inline float top = 0;
    static inline float bottom = 0;

    static float ScaledXPos(float x) { return x * resolutionModifier.x; }
    static float ScaledYPos(float y) { return y * resolutionModifier.y; }
    static Vector2 ScaledVector2(const Vector2& v) { return v * resolutionModifier; }
    /// The left edge moved by `amount` hundredths of the screen width (subtracted, as authored).
    static float lhsExtended(float amount);
    /// The right edge moved the same way (also subtracted).
    static float rhsExtended(float amount);

    /// The play field's width in pixels for the current screen.
    static int FieldWidth();

    /// Measures the screen again (the scene does it when created and on every resize).
    void Measure();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _resized;
};

}  // namespace Brisko::MiniGame
