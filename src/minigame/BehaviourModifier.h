#pragma once
// Temporary effects on a spawner or the ship that remove themselves when their time is up.

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace Brisko::MiniGame {

/// Lasts `duration` seconds from its (last) addition; losing the ship ends it at once. An
/// ended modifier switches itself off and stays on its owner for the next pick-up, so a
/// pick-up in play makes nothing new.
class BehaviourModifier : public Component {
public:
    float duration = 20;
    float endTime = 0;

    /// Reuses the owner's modifier of this kind or adds one, and (re)starts its time: a second
    /// pick-up restarts it rather than stacking.
    template <class T>
    static T& Add(GameObject& owner, float duration) {
        T* modifier = owner.GetComponent<T>();
        if (modifier == nullptr) {
            modifier = &owner.AddComponent<T>();
        }
        modifier->SetEnabled(true);
        modifier->duration = duration;
        modifier->endTime = Time::time() + duration;
        return *modifier;
    }
    /// The owner's modifier of this kind while it lasts, else null.
    template <class T>
    static T* Active(GameObject& owner) {
        T* modifier = owner.GetComponent<T>();
        return modifier != nullptr && modifier->enabled() ? modifier : nullptr;
    }
    /// Gives the owner a switched-off modifier of this kind (with the scene, so the first
    /// pick-up makes nothing either).
    template <class T>
    static void Prepare(GameObject& owner) {
        if (owner.GetComponent<T>() == nullptr) {
            owner.AddComponent<T>().SetEnabled(false);
        }
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    EventToken _stateChanged;
};

/// Halves the delays of the spawner it sits on.
class SpawnRateModifier final : public BehaviourModifier {
public:
    float rateMultiplier = 2;

    static SpawnRateModifier& Add(GameObject& spawner, float rateMultiplier, float duration);
    /// The delay under the modifier: half of `rate`, whatever the stored multiplier.
    static float ModifySpawnRate(float rate) { return rate * 0.5f; }
};

/// Makes the ship use another of its guns.
class GunTypeOverride final : public BehaviourModifier {
public:
    int gunType = 0;

    static GunTypeOverride& Add(GameObject& owner, int gunType, float duration);
};

}  // namespace Brisko::MiniGame
