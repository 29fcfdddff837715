/*
 * Reads and writes one number in the preference store; with an empty leaderboard id nothing is
 * read or written.
 */
#include "minigame/MiniGameBestScore.h"

#include <cmath>

#include "minigame/MiniGameSettings.h"
#include "platform/prefs/PlayerPrefs.h"

namespace Brisko::MiniGame {

namespace {

const std::string& Key() {
    return MiniGameSettings::Instance().leaderboardID;
}

}  // namespace

float StoredBestScore() {
    if (Key().empty()) {
        return 0;
    }
    const float stored = PlayerPrefs::GetFloat(Key(), 0);
    // A stored value that is negative, infinite or not a number counts as no score.
    return std::isfinite(stored) && stored > 0 ? stored : 0;
}

void StoreBestScore(float score) {
    // With 500 stored, another 500 writes nothing and 501 replaces it.
    if (Key().empty() || !std::isfinite(score) || score <= StoredBestScore()) {
        return;
    }
    PlayerPrefs::SetFloat(Key(), score);
    PlayerPrefs::Save();
}

}  // namespace Brisko::MiniGame
