#pragma once
// The generated sky behind the menus and the game: a star field with a faint nebula, far in
// front of the camera, drifting a little while the block turns.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Camera;
class SpriteRenderer;

/// Sits on a child of the camera, with a backdrop sprite (SpriteRenderer::kBackdropOrder), so
/// it is drawn behind everything. Each frame it grows the picture to cover the view with room
/// to spare, and shifts it by a small part of the view as the block's turn changes (a slow
/// parallax). With reduced motion it stays where it is.
class SkyBackdrop final : public Component {
public:
    /// World units between the camera and the picture.
    static constexpr float kDistance = 90;
    /// How much larger than the view the picture is, leaving room to drift.
    static constexpr float kCover = 1.2f;
    /// The largest drift, as a share of the view's width and height.
    static constexpr float kDrift = 0.07f;

    Ref<Camera> camera;
    Ref<SpriteRenderer> picture;

    /// The drift for a block turned by `yawDegrees` and `pitchDegrees`: a share of the view in
    /// x and y, at most kDrift, the same after a whole turn.
    static Vector2 DriftFor(float yawDegrees, float pitchDegrees);
    /// The drift now shown.
    Vector2 drift() const { return _drift; }

protected:
    void LateUpdate() override;

private:
    Vector2 _drift{0, 0};
};
