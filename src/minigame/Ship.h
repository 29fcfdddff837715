#pragma once
// The player's ship: flies in, moves under the buttons, fires through its guns, takes hits.

#include <functional>
#include <memory>
#include <vector>

#include "minigame/MiniGameObject.h"
#include "minigame/ShipSettings.h"

class AudioClip;
class ParticleSystem;

namespace Brisko::MiniGame {

class FlashSprite;
class Spawner;

/// One in the scene. Its guns are spawners below it, one active at a time (gun 0 unless a
/// gun-type override says otherwise). Hidden while it has no life in play.
class Ship final : public MiniGameObject {
public:
    static inline Ref<Ship> Instance;

    ShipSettings defaultSettings;
    ShipSettings runtimeSettings;
    Ref<GameObject> destroyPointBottom;
    std::shared_ptr<AudioClip> spawnSFX;
    Ref<FlashSprite> flasher;
    Ref<ParticleSystem> explosionVFX;
    std::vector<Ref<Spawner>> guns;
    int activeGunIndex = -1;

    float shipHeight() const;
    float halfShipHeight() const { return shipHeight() / 2; }

    /// Shows the ship above the screen, waits its spawn delay and flies it down in 2 s; on
    /// arrival health is set to the default and `callback` runs.
    void Spawn(std::function<void()> callback);
    void ResetHealth();
    /// Just above the top of the screen, in the middle.
    void MoveToSpawnPos();
    /// A fresh copy of the settings (lives and score back to their defaults; the best score
    /// kept, or the stored one when that is better), health 0.
    void Reset();
    /// At the end of a run: the score becomes the best when it beats it, and is stored.
    void RecordFinalScore();
    /// A best score from elsewhere (the leaderboard): taken and stored when it is better.
    void TakeBestScore(float best);
    Ref<GameObject> GetDestroyPointBottom() const { return destroyPointBottom; }
    /// The active gun (null before the first switch).
    Ref<Spawner> gun() const;
    /// Whether the ship is drawn.
    bool shown() const;
    void SetShown(bool shown);

    /// Activates the chosen gun again and deactivates the others.
    void ReapplyGun() { SwitchGun(activeGunIndex < 0 ? 0 : activeGunIndex); }

    void HandleDamage(Damager& d) override;
    /// The ship never leaves play through a contact; it is lost through its health.
    void ExplodeThis(Damager*) override {}

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return true; }

private:
    static Routine SpawnRoutine(Ref<Ship> ship, std::function<void()> callback);
    void SwitchGun(int index);
    void OnHealthChanged(int health, bool causedByDamage);

    EventToken _healthChanged;
    EventToken _collected;
    const Component* _warnedOverride = nullptr;
};

}  // namespace Brisko::MiniGame
