#pragma once
// The treasure chest's animator: two states, the triggers between them, and the lid's tweens.

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

/// Sits on the chest object. The chest has one layer (0) with two states; the trigger "Open"
/// moves the closed chest to open, "Close" moves the open chest back. The look of each state is
/// a scale of `lid` (the chest's picture, a child of the chest, so the tweens of the lid never
/// touch the chest's own grow and shrink): closed is its rest scale, open pops it up stretched.
class ChestAnimator final : public Component {
public:
    static constexpr std::string_view kClosedState = "Base Layer.close";
    static constexpr std::string_view kOpenState = "Base Layer.open";
    static constexpr std::string_view kOpenTrigger = "Open";
    static constexpr std::string_view kCloseTrigger = "Close";
    /// The lid's travel times, those of the chest model's own opening and closing.
    static constexpr float kOpenDuration = 0.6f;
    static constexpr float kCloseDuration = 0.4f;
    /// The lid's scale in the open state, relative to its rest scale.
    static constexpr Vector3 kOpenPose{0.94f, 1.12f, 1};

    /// The part that shows the state; null leaves the animator keeping states only.
    Ref<Transform> lid;

    /// Jumps to `stateName` of `layer` at `normalizedTime` (0..1) of its move. An unknown state
    /// or layer is logged as a warning and changes nothing.
    void Play(std::string_view stateName, int layer, float normalizedTime);
    /// Fires a trigger: "Open" from the closed state, "Close" from the open one. A trigger that
    /// does not lead anywhere from the current state is ignored; an unknown one is logged.
    void SetTrigger(std::string_view trigger);
    /// The current state's full name.
    const std::string& currentState() const { return _state; }
    /// True while the lid is moving between the states.
    bool IsInTransition() const;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    Vector3 Pose(std::string_view state) const;
    void MoveLid(std::string_view toState, float duration);
    void CaptureRestScale();

    std::string _state{kClosedState};
    Vector3 _restScale{1, 1, 1};
    bool _restCaptured = false;
    Tween _give;
    Tween _swing;
};
