#pragma once
// Enemy ships: glide sideways to a random place, fire a volley from each gun, repeat.

#include <cstdint>
#include <vector>

#include "minigame/MoveController.h"
#include "platform/tween/Ease.h"

namespace Brisko::MiniGame {

class MartianShip;
class Spawner;

/// Drives an enemy ship every frame. Searching picks a place more than 350 units (at the
/// reference resolution) from where the ship is, a frame per pick and 50 picks at most; the
/// glide takes 2 to 4 seconds on `easeType`; the volley fires each gun once, half a second
/// apart, while the ship has health.
class MartianMoveController final : public MoveController {
public:
    MartianMoveController() { moveType = MoveType::continuousInput; }

    Ref<MartianShip> ship;
    bool readyToMove = true;
    std::vector<Ref<Spawner>> guns;
    Ease easeType = Ease::InOutSine;

    void Move() override;
    void Reset() override;

    /// Picks made by the current search (tests and diagnostics).
    int searchPicks() const { return _picks; }
    bool gliding() const { return _phase == Phase::gliding; }

protected:
    void Awake() override;

private:
    enum class Phase { idle, searching, gliding, volley };
    void Search();
    void Glide();
    void Volley();

    Phase _phase = Phase::idle;
    int _picks = 0;
    float _pick = 0;
    float _glideFrom = 0;
    float _glideTo = 0;
    float _glideStart = 0;
    float _glideDuration = 0;
    size_t _nextGun = 0;
    float _nextShot = 0;
};

class ControlButton;

/// The player's ship: left and right while the on-screen buttons (or their keys) are held.
class ShipMoveController final : public MoveController {
public:
    ShipMoveController() {
        moveType = MoveType::continuousInput;
        destroyAt = none;
    }

    /// Sideways speed (from the ship's settings).
    float shipSpeed = 10;
    /// Held buttons, the most recently pressed last.
    std::vector<Ref<ControlButton>> movementInputs;

    void Move() override;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    EventToken _down;
    EventToken _up;
};

}  // namespace Brisko::MiniGame
