// The red flash and the shake of the two cubes of a wrong pair.

#include "core/CubeFeedback.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "core/Cube.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/tween/Tween.h"
#include "ui/ComfortSettings.h"

namespace {

const Color kFlashColor{1.0f, 0.22f, 0.2f, 1};
/// How far the cube swings, in its parent's units, and how often.
constexpr float kShakeAmplitude = 0.14f;
constexpr float kShakeSwings = 4;

/// The window's horizontal, in the space of the cube's parent (so the shake reads as a head
/// shake whatever way the block is turned).
Vector3 SidewaysOf(const Transform& t) {
    Vector3 right(1, 0, 0);
    if (Camera* camera = Camera::main()) {
        right = camera->transform().right();
    }
    if (const Transform* parent = t.parent()) {
        right = parent->InverseTransformDirection(right);
    }
    float length = glm::length(right);
    return length > 0 ? right / length : Vector3(1, 0, 0);
}

}  // namespace

namespace CubeFeedback {

void WrongPair(Cube& cube) {
    if (auto* renderer = cube.gameObject().GetComponent<CubeRenderer>()) {
        Ref<CubeRenderer> target(*renderer);
        renderer->color = kFlashColor;
        Tween::To([target] { return target ? target->color : Color::White(); },
                  [target](Color c) {
                      if (target) {
                          target->color = c;
                      }
                  },
                  Color::White(), kWrongPairSeconds)
            .SetEase(Ease::InQuad)
            .SetTarget(*renderer);
    }
    // With reduced motion the red fade alone tells the pair was wrong.
    if (ComfortSettings::reducedMotion()) {
        return;
    }
    // The shake moves the cube by the change of its offset each step, so it adds to whatever
    // else moves the cube and leaves no offset behind.
    Transform& t = cube.transform();
    Ref<Transform> moved(t);
    Vector3 sideways = SidewaysOf(t);
    auto applied = std::make_shared<float>(0.0f);
    auto progress = std::make_shared<float>(0.0f);
    Tween::To(
        [progress] { return *progress; },
        [moved, sideways, applied, progress](float p) {
            *progress = p;
            float offset = kShakeAmplitude * (1 - p) *
                           std::sin(p * kShakeSwings * 2 * std::numbers::pi_v<float>);
            if (p >= 1) {
                offset = 0;
            }
            if (moved) {
                moved->SetLocalPosition(moved->localPosition() + sideways * (offset - *applied));
            }
            *applied = offset;
        },
        1.0f, kWrongPairSeconds)
        .SetEase(Ease::Linear)
        .SetTarget(t);
}

}  // namespace CubeFeedback
