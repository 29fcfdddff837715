#pragma once
// One floating "x Combo!" text that rises, grows and fades, then waits in the pool.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Text;

/// The text component of a pooled combo text and the scale it grows to.
class ComboText : public Component {
public:
    /// The text this item shows.
    Text* text = nullptr;
    /// The x scale the item was authored with; it grows from 0 to this.
    float defaultScale = 1;

    /// Finds the text and remembers the authored scale.
    void Awake() override;
    /// Rises 7 units from (0, 0, 1) over `duration` while it grows and fades to clear green,
    /// then goes back to the pool.
    void Animate(float duration);
    /// The same rise from `start`, fading from `from` to `to`.
    void Animate(float duration, const Vector3& start, const Color& from, const Color& to);
    /// Makes the item inactive, so the pool can hand it out again.
    void ReturnToPool();
};
