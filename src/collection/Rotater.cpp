#include "collection/Rotater.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

void Rotater::Start() {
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
    transform().Rotate(_speeds * Time::deltaTime());
}

float Rotater::DrawSpeed(float setting, float minPercent) {
    float speed = Random::Range(setting * minPercent / 100.0f, setting);
    return Random::Range(0, 100) >= 51 ? -speed : speed;
}
