#include "ui/SkyBackdrop.h"

#include <algorithm>
#include <cmath>

#include "core/BlockRotation.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "ui/ComfortSettings.h"

namespace {

constexpr float kDegrees = 3.14159265358979f / 180.0f;

/// The angle in degrees of a turn about one axis, from its rotation's component on that axis.
float TurnDegrees(float axisComponent, float w) {
    return 2.0f * std::atan2(axisComponent, w) / kDegrees;
}

}  // namespace

Vector2 SkyBackdrop::DriftFor(float yawDegrees, float pitchDegrees) {
    // The sky moves against the turn, as far things do when the near block swings round.
    return {-kDrift * std::sin(yawDegrees * kDegrees), kDrift * std::sin(pitchDegrees * kDegrees)};
}

void SkyBackdrop::LateUpdate() {
    Camera* view = camera.Get();
    SpriteRenderer* renderer = picture.Get();
    if (view == nullptr || renderer == nullptr || renderer->sprite == nullptr) {
        return;
    }
    if (!ComfortSettings::reducedMotion()) {
        const std::shared_ptr<Game>& game = Game::current();
        GameBlock* block = game ? game->gameBlock.Get() : nullptr;
        BlockRotation* rotation = block != nullptr
                                      ? block->gameObject().GetComponentInChildren<BlockRotation>()
                                      : nullptr;
        if (rotation != nullptr && rotation->yaw && rotation->pitch) {
            const Quaternion yaw = rotation->yaw->localRotation();
            const Quaternion pitch = rotation->pitch->localRotation();
            _drift = DriftFor(TurnDegrees(yaw.y, yaw.w), TurnDegrees(pitch.x, pitch.w));
        }
    }
    // The view at the picture's distance, and the picture grown to cover it.
    const float height = 2 * kDistance * std::tan(view->fieldOfView * 0.5f * kDegrees);
    const float width = height * view->aspect();
    const Vector2 size = renderer->size();
    if (!(size.x > 0) || !(size.y > 0)) {
        return;
    }
    const float scale = kCover * std::max(width / size.x, height / size.y);
    Transform& t = transform();
    t.SetLocalScale({scale, scale, 1});
    t.SetLocalPosition({_drift.x * width, _drift.y * height, kDistance});
}
