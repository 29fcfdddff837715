#include "ui/Hover.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace {

// Wrapping at a full turn keeps the sine continuous; the phases are radians.
float Advance(float phase, float speed) {
    float next = std::fmod(phase + speed * Time::deltaTime(), Hover::kFullTurn);
    return next < 0 ? next + Hover::kFullTurn : next;
}

}  // namespace

void Hover::Awake() {
    startPos = transform().position();
    if (disableOnAwake) {
        SetEnabled(false);
    }
}

void Hover::Update() {
    v = Advance(v, verticalSpeed);
    h = Advance(h, horizontalSpeed);
    transform().SetPosition(startPos + Vectors::up * (height * std::sin(v)) +
                            Vectors::right * (width * std::sin(h)));
}
