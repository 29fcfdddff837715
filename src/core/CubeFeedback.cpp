// The red flash and the shake of the two cubes of a wrong pair (a soft red glow alone with
// reduced motion).

#include "core/CubeFeedback.h"

#include <algorithm>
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
/// The soft red a wrong pair turns with reduced motion, and how long it takes to come and go.
const Color kGlowColor{1.0f, 0.55f, 0.5f, 1};
constexpr float kGlowSeconds = 2 * CubeFeedback::kWrongPairSeconds;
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

/// The wrong pair's tint with reduced motion: from white to a soft red and back over
/// kGlowSeconds, smoothly at both ends, keeping the cube's opacity (it may still be fading in).
void GlowRed(CubeRenderer& renderer) {
    // The tween is bound to the renderer, so it ends before the renderer goes: the call-back
    // holds a plain pointer, small enough to be kept without a heap block.
    CubeRenderer* target = &renderer;
    Tween::To([] { return 0.0f; },
              [target](float p) {
                  const float amount =
                      p >= 1 ? 0.0f
                             : std::sin(std::clamp(p, 0.0f, 1.0f) * std::numbers::pi_v<float>);
                  Color c = Lerp(Color::White(), kGlowColor, amount);
                  c.a = target->color.a;
                  target->color = c;
              },
              1.0f, kGlowSeconds)
        .SetEase(Ease::Linear)
        .SetTarget(renderer);
}

}  // namespace

namespace CubeFeedback {

void WrongPair(Cube& cube) {
    auto* renderer = cube.gameObject().GetComponent<CubeRenderer>();
    // With reduced motion a soft red rises and falls again: no flash, no shake.
    if (ComfortSettings::reducedMotion()) {
        if (renderer != nullptr) {
            GlowRed(*renderer);
        }
        return;
    }
    if (renderer != nullptr) {
        // Bound to the renderer, so a plain pointer is safe in the call-backs (as in GlowRed).
        CubeRenderer* target = renderer;
        renderer->color = kFlashColor;
        Tween::To([target] { return target->color; }, [target](Color c) { target->color = c; },
                  Color::White(), kWrongPairSeconds)
            .SetEase(Ease::InQuad)
            .SetTarget(*renderer);
    }
    // The shake moves the cube by the change of its offset each step, so it adds to whatever
    // else moves the cube and leaves no offset behind. Its state lives on the cube and the
    // tween, bound to the cube's transform, holds only the cube: a wrong pair allocates nothing.
    Transform& t = cube.transform();
    Cube::Shake& shake = cube.shake;
    if (shake.tween.IsActive()) {
        // A shake still under way gives way to the new one, taking its offset back first.
        shake.tween.Kill();
        t.SetLocalPosition(t.localPosition() - shake.sideways * shake.applied);
    }
    shake.sideways = SidewaysOf(t);
    shake.applied = 0;
    Cube* shaken = &cube;
    shake.tween = Tween::To([] { return 0.0f; },
                            [shaken](float p) {
                                Cube::Shake& state = shaken->shake;
                                float offset =
                                    kShakeAmplitude * (1 - p) *
                                    std::sin(p * kShakeSwings * 2 * std::numbers::pi_v<float>);
                                if (p >= 1) {
                                    offset = 0;
                                }
                                Transform& moved = shaken->transform();
                                moved.SetLocalPosition(moved.localPosition() +
                                                       state.sideways * (offset - state.applied));
                                state.applied = offset;
                            },
                            1.0f, kWrongPairSeconds)
                      .SetEase(Ease::Linear)
                      .SetTarget(t);
}

}  // namespace CubeFeedback
