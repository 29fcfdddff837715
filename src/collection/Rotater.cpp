#include "collection/Rotater.h"

#include "platform/engine/FrameDemand.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "ui/ComfortSettings.h"

void Rotater::Start() {
    _rest = transform().localRotation();
    _speeds = {rotSpeedX, rotSpeedY, rotSpeedz};
    if (randomRotation) {
        _speeds = {DrawSpeed(rotSpeedX, rotSpeedMinPercent),
                   DrawSpeed(rotSpeedY, rotSpeedMinPercent),
                   DrawSpeed(rotSpeedz, rotSpeedMinPercent)};
    }
}

void Rotater::Update() {
    if (!randomRotation) {
        // Settings changed after the start still take effect.
        _speeds = {rotSpeedX, rotSpeedY, rotSpeedz};
    }
    if (ComfortSettings::reducedMotion()) {
        // Still, and facing the way it was put, also when the choice comes mid-turn.
        transform().SetLocalRotation(_rest);
        return;
    }
    transform().Rotate(_speeds * Time::deltaTime());
    // A window that waits for input while nothing moves must keep drawing the turn.
    FrameDemand::Within(0);
}

float Rotater::DrawSpeed(float setting, float minPercent) {
    float speed = Random::Range(setting * minPercent / 100.0f, setting);
    return Random::Range(0, 100) >= 51 ? -speed : speed;
}
