/*
 * Keeps a run's health, lives and score, and raises the matching event after each change made
 * through its methods. Zero health marks the ship dead, and damage, health bonuses and score
 * changes are then ignored until SetHealth revives it.
 */
#include "minigame/ShipSettings.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace Brisko::MiniGame {

void ShipSettings::SetHealth(const ShipSettings& defaultSettings) {
    _health = defaultSettings._health;
    HealthChanged.Raise(_health, false);
}

void ShipSettings::ZeroHealth() {
    _health = 0;
    HealthChanged.Raise(0, false);
}

void ShipSettings::ReduceHealth(int amount) {
    if (_health <= 0) {
        return;
    }
    _health -= amount;
    // A ship left with a single point is as good as gone.
    if (_health <= 1) {
        // A hit of 20 on 21 health leaves 1, which becomes 0 and costs a life; 22 would survive
        // with 2. Lives drop before the health event, so its listeners already see the new count.
        _health = 0;
        ReduceLives();
    }
    HealthChanged.Raise(_health, true);
}

void ShipSettings::AddHealth(int amount, int maxHealth) {
    if (_health <= 0) {
        return;
    }
    // Adding 50 to 80 with a maximum of 100 gives 100. The inner max keeps the upper bound from
    // falling below the lower one, which std::clamp requires.
    _health = std::clamp(_health + amount, 0, std::max(0, maxHealth));
    HealthChanged.Raise(_health, true);
}

void ShipSettings::IncreaseLives() {
    ++lives;
    LivesChanged.Raise(lives);
}

void ShipSettings::ReduceLives() {
    --lives;
    LivesChanged.Raise(lives);
}

void ShipSettings::ZeroScore() {
    score = 0;
    ScoreChanged.Raise(0.0f);
}

void ShipSettings::ChangeScore(float amount) {
    if (_health <= 0) {
        return;
    }
    score += amount;
    ScoreChanged.Raise(score);
}

bool ShipSettings::RecordBest() {
    // Equalling the best is not a record.
    if (score <= hiScore) {
        return false;
    }
    hiScore = score;
    return true;
}

void ShipSettings::Announce() const {
    HealthChanged.Raise(_health, false);
    ScoreChanged.Raise(score);
    LivesChanged.Raise(lives);
}

float ShipSettings::NormalisedHealth(ShipSettings& defaultSettings, int currentHealth) {
    if (defaultSettings._health <= 0) {
        Log::Error("Error: defaultSettings.health <= 0, setting it to safe value of 150");
        defaultSettings._health = 150;
    }
    return static_cast<float>(currentHealth) / static_cast<float>(defaultSettings._health);
}

}  // namespace Brisko::MiniGame
