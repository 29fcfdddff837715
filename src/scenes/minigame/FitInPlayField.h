#pragma once
// Keeps a mini-game panel inside the play field: in a window narrower than the field's shape the
// field is a centred column between dark side bars, and a panel wider than it would run over them.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

/// Lives on a panel centred in a canvas that covers the window. Each frame the panel is scaled
/// so that it and `margin` units either side fit the play field's column; it is never enlarged.
class FitInPlayField final : public Component {
public:
    float margin = 16;

    /// The part of a window-wide room of `room` units that the play field covers.
    static Vector2 FieldRoom(Vector2 room);

protected:
    void OnEnable() override { Apply(); }
    void LateUpdate() override { Apply(); }

private:
    void Apply();
};
