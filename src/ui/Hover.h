#pragma once
// A floating motion for a decorative object: it bobs up and down and sways sideways.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// Moves its object about the world position it had when created: up by `height` × sin `v`
/// and right by `width` × sin `h`, the two phases advancing at their own speeds.
class Hover final : public Component {
public:
    /// One full turn of a phase, in radians; phases wrap here so they never lose precision.
    static constexpr float kFullTurn = 6.28318530717958647692f;

    Hover() = default;
    /// `disableOnAwake`: the component switches itself off when created and waits to be
    /// switched on.
    explicit Hover(bool disableOnAwake) : disableOnAwake(disableOnAwake) {}

    /// World units of the vertical swing.
    float height = 0.25f;
    /// Radians per second of the vertical phase.
    float verticalSpeed = 1.0f;
    /// World units of the sideways swing.
    float width = 0.1f;
    /// Radians per second of the sideways phase.
    float horizontalSpeed = 5.0f;
    /// Read when the component is created.
    bool disableOnAwake = false;

    /// The world position the motion swings about.
    Vector3 startPos{0, 0, 0};
    /// The vertical phase, radians in [0, kFullTurn).
    float v = 0;
    /// The sideways phase, radians in [0, kFullTurn).
    float h = 0;

protected:
    void Awake() override;
    void Update() override;
};
