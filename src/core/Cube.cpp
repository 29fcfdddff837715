// Design values and the selection pulse of a cube.

#include "core/Cube.h"

#include <glm/geometric.hpp>

#include "core/CubeParticlesManager.h"
#include "core/Family.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "ui/ComfortSettings.h"
#include "ui/UIManager.h"

// Derives a cube's atlas tile, bonus and prices from its family and member index, and runs its
// pulse, fly-in and tap detection. Each family takes 16 consecutive tiles, so member 3 of family 2
// has index 35; a cube without a family counts as family 0. The pulse and the fly-in both drive
// the same transform, so starting a fly-in ends the pulse.
int32_t Cube::textureIndex() const {
    return familyMemberIndex + (family ? family->index : 0) * 16;
}

float Cube::scoreBonus() const {
    return static_cast<float>((familyMemberIndex % 12) * 8 + 120);
}

int Cube::CoinCost() const {
    float multiplier = family ? family->coinCostMultiplier : 1.0f;
    // Cut down to a whole number: member 3 with a multiplier of 1.5 costs 350 times 1.5, which is
    // 525.
    return static_cast<int>(multiplier * static_cast<float>(familyMemberIndex * 50 + 200));
}

int Cube::FragmentCost() const {
    float multiplier = family ? family->fragmentCostMultiplier : 1.0f;
    // The factor is cut to a whole number before it is applied: a multiplier of 2 gives 3, so
    // member 3 costs 8 times 3, or 24.
    int factor = multiplier == 1.0f ? 1 : static_cast<int>(multiplier * 1.5f);
    return (familyMemberIndex * 2 + 2) * factor;
}

bool Cube::Matches(const Cube& otherCube) const {
    // A cube without a family matches nothing, not even itself.
    if (!family || !otherCube.family) {
        return false;
    }
    return family->familyName() == otherCube.family->familyName() &&
           familyMemberIndex == otherCube.familyMemberIndex;
}

void Cube::StartPulse() {
    // With reduced motion the selection frame alone shows the selected cube.
    if (ComfortSettings::reducedMotion()) {
        return;
    }
    // One paused tween is kept and replayed; a new one is made only when none is alive, as on the
    // first selection or after a fly-in.
    if (!_pulse.IsActive()) {
        _pulse = TransformTween::Scale(transform(), 1.25f, 0.5f)
                     .SetEase(Ease::Linear)
                     .SetLoops(-1, LoopType::Yoyo)
                     .SetAutoPlay(false);
    }
    _pulse.Play();
}

void Cube::StopPulse() {
    _pulse.Rewind();
}

bool Cube::IsPulsing() const {
    return _pulse.IsPlaying();
}

// The caller has to put the cube in its final place first, because the current local position is
// read as the destination before the cube is moved out to the sphere.
void Cube::DoAssembleAnimation(float duration, Ease ease) {
    Transform& t = transform();
    // A cube lent again while still flying from its last block starts over cleanly.
    Tween::Kill(t);
    // The pulse was a tween of this transform and has just been killed, so its handle is emptied
    // too.
    _pulse = Tween();
    // The place the cube flies to is its place on the block (what a kept game records).
    Vector3 target = t.localPosition();
    restPlace = target;
    if (ComfortSettings::reducedMotion()) {
        // Half the fly-in's time: the block is there at once and only comes into view.
        AppearAndFadeIn(duration * 0.5f);
        return;
    }
    t.SetLocalPosition(Random::onUnitSphere() * kAssembleRadius);
    t.SetLocalScale({0, 0, 0});
    t.SetLocalEulerAngles(
        {Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f), Random::Range(0.0f, 360.0f)});
    TransformTween::LocalMove(t, target, duration).SetEase(ease);
    TransformTween::Scale(t, 1.0f, duration).SetEase(ease);
    TransformTween::LocalRotate(t, QuaternionFromEuler({0, 0, 0}), duration).SetEase(ease);
}

void Cube::AppearAndFadeIn(float seconds) {
    Transform& t = transform();
    t.SetLocalScale({1, 1, 1});
    t.SetLocalRotation(QuaternionFromEuler({0, 0, 0}));
    auto* renderer = gameObject().GetComponent<CubeRenderer>();
    if (renderer == nullptr) {
        return;
    }
    // The fade belongs to the renderer, not the transform, so the fly-in's kill does not reach an
    // earlier one.
    Tween::Kill(*renderer);
    Ref<CubeRenderer> target(*renderer);
    Color clear = renderer->color;
    // Only the alpha changes, so the tint survives the fade.
    clear.a = 0;
    renderer->color = clear;
    Color shown = clear;
    shown.a = 1;
    Tween::To([target] { return target ? target->color : Color::White(); },
              [target](Color c) {
                  if (target) {
                      target->color = c;
                  }
              },
              shown, seconds)
        .SetEase(Ease::Linear)
        .SetTarget(*renderer);
}

void Cube::Disintegrate() {
    CubeParticlesManager::Disintegrate(*this);
}

void Cube::OnMouseDown(const PointerEvent& event) {
    startMousePos = event.position;
}

void Cube::OnMouseUp(const PointerEvent& event) {
    if (event.phase == PointerEvent::Phase::Cancel) {
        return;
    }
    if (UIManager::GetState() != UIManager::State::gameInProgress) {
        return;
    }
    // Exactly 50 pixels already counts as a drag.
    if (glm::distance(event.position, startMousePos) < kTapDistance) {
        OnClicked.Raise(*this);
    }
}

void Cube::OnDestroy() {
    // The pulse loops without end, so it has to be stopped before its transform goes.
    _pulse.Kill();
    // Its call-back holds this cube.
    shake.tween.Kill();
}
