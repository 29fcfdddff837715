#pragma once
// Turns the block's cube holder about two pivots when the player drags across the screen.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class PanRecognizer;

/// Sits on the block object. A drag turns the holder about `yaw` (vertical) and tilts it about
/// `pitch` (horizontal), except in fixed-rotation games, while the zoom slider is held and
/// outside `gameInProgress`.
class BlockRotation final : public Component {
public:
    /// Euler angles (degrees; z, then x, then y) of the holder in a fresh block.
    static inline const Vector3 kStartEulerAngles{320.0f, 38.3f, 269.95f};
    /// How far the finger must travel before a drag turns the block.
    static constexpr float kMinimumPanCm = 0.5f;

    /// Pivot for turning about the vertical axis.
    Ref<Transform> yaw;
    /// Pivot for tilting about the horizontal axis.
    Ref<Transform> pitch;
    /// Degrees per pixel of drag per second of frame time.
    float rotateSpeed = 5;
    /// The block's cube holder, taken from the block when this starts.
    Ref<Transform> cubesHolder;

    /// Puts the holder in the start orientation (world rotation).
    void ResetRotation();
    /// Leaves the holder as it is when this starts (a resumed block keeps its saved turn).
    void KeepRotation() { _keepRotation = true; }
    /// Turns the holder by `yawRotation` degrees about `yaw` and then by `pitchRotation`
    /// degrees about `pitch`, unless turning is not allowed now.
    void Rotate(float yawRotation, float pitchRotation);
    /// True when a drag may turn the block now.
    static bool RotationAllowed();
    /// This block's own pan recogniser while it is enabled (null otherwise).
    const std::shared_ptr<PanRecognizer>& panRecognizer() const { return _pan; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HandlePan(PanRecognizer& pan);

    std::shared_ptr<PanRecognizer> _pan;
    bool _keepRotation = false;
};
