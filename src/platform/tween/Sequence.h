#pragma once
// A timeline of tweens and call-backs that plays, loops and ends as one tween.

#include <functional>

#include "platform/tween/Tween.h"

/// Handle to a sequence. Steps are added right after creating it, before the first tween update
/// starts it; a tween added to it is run by the sequence from then on and cannot be controlled
/// on its own. Its ease (Linear by default) bends the whole timeline.
/// Call-backs fire when the play head passes their time, in either direction.
class Sequence : public Tween {
public:
    /// An empty handle.
    Sequence() = default;

    /// A new, empty, playing sequence.
    static Sequence Create();

    /// Adds `tween` at the current end of the sequence.
    Sequence Append(Tween tween);
    /// Adds `tween` at the same time as the step added last.
    Sequence Join(Tween tween);
    /// Adds `tween` at `atSeconds` from the start, whatever else runs then.
    Sequence Insert(float atSeconds, Tween tween);
    /// Lengthens the sequence by `seconds` of nothing.
    Sequence AppendInterval(float seconds);
    /// Calls `call` at the current end of the sequence.
    Sequence AppendCallback(std::function<void()> call);
    /// Calls `call` at `atSeconds` from the start.
    Sequence InsertCallback(float atSeconds, std::function<void()> call);

private:
    explicit Sequence(const Tween& tween) : Tween(tween) {}
};
