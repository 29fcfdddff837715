/*
 * Shows a hit on screen, by a short camera jitter and by the health bar's colour and length.
 * `Shake` sets the time and strength and enables the component, `OnEnable` notes the rest
 * position, and `Update` moves the target until the time is used up. The bar works apart from this
 * and is redrawn only when a health change is raised.
 */
#include "minigame/CameraShake.h"

#include "minigame/Ship.h"
#include "minigame/ShipSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/gfx/SpriteRenderer.h"
#include "ui/ComfortSettings.h"

namespace Brisko::MiniGame {

void CameraShake::Awake() {
    if (!targetTransform) {
        targetTransform = &transform();
    }
}

void CameraShake::OnEnable() {
    if (Transform* target = targetTransform.Get()) {
        _rest = target->localPosition();
    }
}

void CameraShake::Update() {
    Transform* target = targetTransform.Get();
    if (target == nullptr) {
        SetEnabled(false);
        return;
    }
    if (duration > 0) {
        // Offset from the rest position, not the current one, so the jitter cannot drift away.
        target->SetLocalPosition(_rest + Random::insideUnitSphere() * intensity);
        // The factor speeds the countdown: a duration of 1 with a factor of 2 lasts half a second.
        duration -= Time::deltaTime() * decreaseFactor;
        return;
    }
    duration = 0;
    target->SetLocalPosition(_rest);
    SetEnabled(false);
}

void CameraShake::Shake(float d, float i, float f) {
    // With reduced motion the hit is told by the ship's flash and the sound alone.
    if (ComfortSettings::reducedMotion()) {
        return;
    }
    duration = d;
    intensity = i;
    decreaseFactor = f;
    SetEnabled(true);
}

void HealthBar::Awake() {
    if (!sprite) {
        sprite = gameObject().GetComponent<SpriteRenderer>();
    }
    defaultScaleX = transform().localScale().x;
    _healthChanged = ShipSettings::HealthChanged.Subscribe([this](int health, bool) {
        Ship* ship = Ship::Instance.Get();
        SpriteRenderer* bar = sprite.Get();
        if (ship == nullptr || bar == nullptr) {
            return;
        }
        float n = ShipSettings::NormalisedHealth(ship->defaultSettings, health);
        bar->color = Lerp(Color{1, 0, 0, 1}, Color{0, 1, 0, 1}, n);
        Vector3 scale = transform().localScale();
        // Scaled from the width kept in `Awake`; using the current width would shorten the bar
        // again with each change.
        scale.x = n * defaultScaleX;
        transform().SetLocalScale(scale);
    });
}

void HealthBar::OnDestroy() {
    ShipSettings::HealthChanged.Unsubscribe(_healthChanged);
}

}  // namespace Brisko::MiniGame
