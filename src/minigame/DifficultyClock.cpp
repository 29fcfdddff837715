/*
 * Measures play time as the distance from a movable start and turns it into a speed multiplier.
 */
#include "minigame/DifficultyClock.h"

#include <algorithm>

#include "platform/engine/Time.h"

namespace Brisko::MiniGame {

void DifficultyClock::Reset() {
    _startTime = Time::timeAsDouble();
}

void DifficultyClock::Hold() {
    // The start moves as far as the clock did, so `TimePlayed` stays the same.
    _startTime += Time::deltaTime();
}

float DifficultyClock::TimePlayed() const {
    return static_cast<float>(Time::timeAsDouble() - _startTime);
}

float DifficultyClock::NormalisedTimePlayed(float duration) const {
    // Zero, negative and NaN durations count as fully elapsed.
    if (!(duration > 0)) {
        return 1;
    }
    return std::clamp(TimePlayed() / duration, 0.0f, 1.0f);
}

float DifficultyClock::SpeedDifficultyMultiplier(float duration) const {
    float t = NormalisedTimePlayed(duration);
    // Halfway, t = 0.5 gives 0.75 + 1.5 * 0.5 = 1.5.
    return kStartSpeedMultiplier + (kEndSpeedMultiplier - kStartSpeedMultiplier) * t;
}

}  // namespace Brisko::MiniGame
