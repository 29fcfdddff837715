#pragma once
// Entering and leaving the arcade mini-game, which plays in a scene of its own on top of the
// puzzle's.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class AudioSource;
class GameObject;
class ParticleSystem;

namespace Brisko::MiniGame {

/// Class-wide. Every visit has a generation number; call-backs of the mini-game (advert
/// results, leaderboard answers, delayed steps) check it and do nothing once the visit ended.
class MiniGame {
public:
    static constexpr const char* kSceneName = "Mini Game Scene";

    /// Puzzle-scene objects switched off for the visit that go back on at its end.
    static inline std::vector<Ref<GameObject>> objectsToReneable;

    /// Loads the mini-game's scene over the puzzle's, switches the listed puzzle objects off,
    /// starts its music and ambience and sets the screen state `miniGame`.
    static void CreateGame();
    /// Stops the mini-game's routines and sounds, switches the puzzle objects back on, unloads
    /// the scene, restarts the puzzle's music and returns to the main menu.
    static void DestroyGame();
    /// Plays `particles` at `position`; `completedCallback` runs once they have had their
    /// duration (not at all when the visit ends first).
    static void ShowParticles(const Ref<ParticleSystem>& particles, const Vector3& position,
                              std::function<void()> completedCallback);

    /// Whether a visit is under way.
    static bool IsRunning();
    /// The current visit's number (0 before the first).
    static uint64_t generation();
    /// True while `generation` is the visit under way.
    static bool IsCurrent(uint64_t generation);
    /// Keeps a looping effect source of the visit, stopped and returned at its end.
    static void HoldSource(const Ref<AudioSource>& source);
};

}  // namespace Brisko::MiniGame
