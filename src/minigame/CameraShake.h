#pragma once
// Shakes the mini-game's camera for a moment when the ship is hit.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class SpriteRenderer;

namespace Brisko::MiniGame {

/// Enabled by `Shake`, it jitters its target around its rest position until the time runs out,
/// then puts it back and disables itself.
class CameraShake final : public Component {
public:
    Ref<Transform> targetTransform;
    float duration = 0;
    float intensity = 3.0f;
    float decreaseFactor = 1.0f;

    void Shake(float duration, float intensity, float decreaseFactor);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Vector3 _rest{0, 0, 0};
};

/// The ship's health bar: green to red and shorter as health falls.
class HealthBar final : public Component {
public:
    Ref<SpriteRenderer> sprite;
    float defaultScaleX = 1;

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    EventToken _healthChanged;
};

}  // namespace Brisko::MiniGame
