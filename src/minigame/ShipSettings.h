#pragma once
// The player ship's numbers: the authored defaults and the per-run copy with its events.

#include <memory>
#include <string>

#include "platform/engine/Event.h"

class AudioClip;
struct Prefab;

namespace Brisko::MiniGame {

/// The ship's settings asset. The ship plays on a copy (`Ship::runtimeSettings`); every change
/// of the copy's health, lives or score is announced through the class-wide events, which the
/// controller, the health bar and the labels listen to.
class ShipSettings {
public:
    /// Health after a change and whether damage caused it.
    static inline Event<int, bool> HealthChanged{ClassWideEvent{}};
    static inline Event<int> LivesChanged{ClassWideEvent{}};
    static inline Event<float> ScoreChanged{ClassWideEvent{}};

    /// Sideways speed in units per second at the reference resolution.
    float speed = 10;
    int lives = 3;
    float score = 0;
    /// The best final score of the mini-game on this device (kept across runs).
    float hiScore = 0;
    /// Seconds before the first fly-in of a run (later ones wait 2 s).
    float spawnDelay = 0;
    /// The ship's explosion (a particle effect template).
    std::shared_ptr<const Prefab> explosionTemplate;
    std::shared_ptr<AudioClip> shipHitSFX;

    int GetHealth() const { return _health; }
    /// Authoring: the default health of the asset.
    void SetDefaultHealth(int health) { _health = health; }
    bool isDead() const { return _health <= 0; }

    /// Health back to the asset's default (announced as not caused by damage).
    void SetHealth(const ShipSettings& defaultSettings);
    /// Health 0 (announced as not caused by damage).
    void ZeroHealth();
    /// Takes `amount` off a live ship; at 1 or less it is destroyed and loses a life.
    void ReduceHealth(int amount);
    /// Adds `amount` to a live ship, up to `maxHealth`.
    void AddHealth(int amount, int maxHealth);
    void IncreaseLives();
    void ReduceLives();
    float GetScore() const { return score; }
    void ZeroScore();
    /// Adds `amount` (negative lowers it) while the ship lives.
    void ChangeScore(float amount);
    /// Takes the score as the best when it beats it (at the end of a run: the best is the
    /// best final score, not a peak the run fell back from); true when it did.
    bool RecordBest();
    /// Raises the three events with the current values, as a fresh copy does.
    void Announce() const;

    /// `currentHealth` over the default health; a default of 0 or less is logged and repaired
    /// to 150 first.
    static float NormalisedHealth(ShipSettings& defaultSettings, int currentHealth);

private:
    int _health = 100;
};

}  // namespace Brisko::MiniGame
