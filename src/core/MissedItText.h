#pragma once
// The text that bursts out when the match-it bar runs empty and a pair is given away.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"

class Text;

/// Sits on a text object whose wording is authored. Hidden until the game misses a target;
/// then it grows to five times its size while fading out, and hides again.
class MissedItText final : public Component {
public:
    /// Scale the text grows to.
    static constexpr float kEndScale = 5;
    /// Seconds the growth lasts.
    static constexpr float kDuration = 1;
    /// Seconds after the start when the fade begins, and how long it lasts.
    static constexpr float kFadeStart = 0.35f;
    static constexpr float kFadeDuration = 0.65f;

    /// The text on the same object.
    Ref<Text> text;

    /// Shows the burst and plays its sound.
    void Show();

protected:
    /// Hides the text and starts listening for missed targets.
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _missedToken;
    Sequence _burst;
};
