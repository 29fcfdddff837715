#pragma once
// The mini-game's state machine: get ready, fly in, play, lose the ship, game over; with the
// difficulty clock and the game-over hand-off.

#include <cstdint>
#include <vector>

#include "minigame/DifficultyClock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

namespace Brisko::MiniGame {

class MiniGameSettings;
class Spawner;

/// One in the mini-game scene.
class MiniGameController final : public Component {
public:
    enum class GameState : int32_t {
        getReady = 0,
        spawnShip = 1,
        playing = 2,
        shipDead = 3,
        gameOver = 4,
        /// Never entered; the difficulty clock treats it like gameOver.
        paused = 5
    };

    static inline Ref<MiniGameController> Instance;
    static inline GameState currentState = GameState::getReady;
    static inline Event<GameState> StateChanged{ClassWideEvent{}};

    /// The registered spawners, in registration order.
    std::vector<Ref<Spawner>> spawners;

    /// The settings the scene runs on.
    static const MiniGameSettings& settings();
    /// Seconds of game time the clock counts from.
    static double startTime();

    /// Enters `state` and raises `StateChanged`.
    void TransitionTo(GameState state);
    /// Takes a spawner under control (it stays inactive until play starts).
    static void RegisterSpawner(Spawner& spawner);
    /// Restarts the difficulty clock and asks for the rewarded advert when it is not loaded.
    void Reset();
    /// The clock's share of the difficulty duration played, 0 to 1 (0 with no controller).
    static float NormalisedTimePlayed();
    /// 0.75 at the clock's start to 2.25 at its end.
    static float speedDifficultyMultiplier();
    /// Play on or off: the ship's movement and gun, and every registered spawner.
    void SetPlayEnabled(bool enabled);

    /// The name of a state as the driver prints it.
    static const char* StateName(GameState state);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnShipCleared(uint64_t generation);

    DifficultyClock _clock;
    EventToken _healthChanged;
};

}  // namespace Brisko::MiniGame
