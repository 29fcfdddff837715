/*
 * Times the temporary effects: the shared `Add` template sets `endTime`, and `Update` switches the
 * component off once that has passed. The two `Add` functions here go through that template and
 * then set their own value, so a repeated pick-up replaces the earlier value.
 */
#include "minigame/BehaviourModifier.h"

#include "minigame/MiniGameController.h"

namespace Brisko::MiniGame {

void BehaviourModifier::OnEnable() {
    _stateChanged =
        MiniGameController::StateChanged.Subscribe([this](MiniGameController::GameState state) {
            if (state == MiniGameController::GameState::shipDead) {
                // Brings the end forward to now; `Update` does the switching off once game time
                // has moved on.
                endTime = Time::time();
            }
        });
}

void BehaviourModifier::OnDisable() {
    MiniGameController::StateChanged.Unsubscribe(_stateChanged);
}

void BehaviourModifier::Update() {
    if (Time::time() > endTime) {
        SetEnabled(false);
    }
}

SpawnRateModifier& SpawnRateModifier::Add(GameObject& spawner, float rateMultiplier,
                                          float duration) {
    auto& modifier = BehaviourModifier::Add<SpawnRateModifier>(spawner, duration);
    modifier.rateMultiplier = rateMultiplier;
    return modifier;
}

GunTypeOverride& GunTypeOverride::Add(GameObject& owner, int gunType, float duration) {
    auto& modifier = BehaviourModifier::Add<GunTypeOverride>(owner, duration);
    modifier.gunType = gunType;
    return modifier;
}

}  // namespace Brisko::MiniGame
