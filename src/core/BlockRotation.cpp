// Turning the block under a drag.

#include "core/BlockRotation.h"

#include "core/Game.h"
#include "core/GameBlock.h"
#include "core/ZoomSlider.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/TouchGestures.h"
#include "ui/UIManager.h"

void BlockRotation::Start() {
    if (auto* block = gameObject().GetComponent<GameBlock>()) {
        cubesHolder = block->cubesHolder;
    }
    if (!_keepRotation) {
        ResetRotation();
    }
}

void BlockRotation::OnEnable() {
    // Only this block's own recogniser is added and later removed: other owners (the
    // compendium's swipe) keep theirs, so neither leaves the other without gestures.
    _pan = std::make_shared<PanRecognizer>(kMinimumPanCm);
    _pan->gestureRecognized.Subscribe([this](PanRecognizer& pan) { HandlePan(pan); });
    TouchGestures::AddRecognizer(_pan);
}

void BlockRotation::OnDisable() {
    if (_pan) {
        TouchGestures::RemoveRecognizer(*_pan);
        _pan.reset();
    }
}

void BlockRotation::ResetRotation() {
    if (cubesHolder) {
        cubesHolder->SetEulerAngles(kStartEulerAngles);
    }
}

bool BlockRotation::RotationAllowed() {
    const auto& game = Game::current();
    if (game && game->gameType && game->gameType->isFixed) {
        return false;
    }
    if (ZoomSlider::Instance && ZoomSlider::zooming) {
        return false;
    }
    return !UIManager::Instance || UIManager::GetState() == UIManager::State::gameInProgress;
}

void BlockRotation::Rotate(float yawRotation, float pitchRotation) {
    if (!RotationAllowed() || !cubesHolder || !yaw || !pitch) {
        return;
    }
    // Each turn goes about a pivot that does not move with the block, so the holder is moved
    // under the pivot (keeping where it is) before the pivot turns.
    cubesHolder->SetParent(yaw.Get(), true);
    yaw->Rotate(Vector3(0, yawRotation, 0), Space::Self);
    cubesHolder->SetParent(pitch.Get(), true);
    pitch->Rotate(Vector3(pitchRotation, 0, 0), Space::Self);
}

void BlockRotation::HandlePan(PanRecognizer& pan) {
    const Vector2 delta = pan.deltaTranslation();
    const float dt = Time::deltaTime();
    // The recogniser measures window pixels with y growing downwards; a drag upwards tilts
    // the near side of the block up, hence the minus on y.
    Rotate(-(rotateSpeed * delta.x * dt), -delta.y * dt * rotateSpeed);
}
