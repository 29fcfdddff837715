/*
 * Moves the enemy ships and the player's ship sideways. An enemy ship steps through a small state
 * machine, one Move call at a time: search for a place, glide there, fire its guns in turn, then
 * start again. The player's ship follows a list of held buttons that the press and release events
 * keep up to date. Both read the field's edges and the resolution scale from SceneContentsHolder.
 */
#include "minigame/MartianMoveController.h"

#include <algorithm>
#include <cmath>

#include "minigame/ControlButton.h"
#include "minigame/Hazards.h"
#include "minigame/SceneContentsHolder.h"
#include "minigame/Spawner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"

namespace Brisko::MiniGame {

using Holder = SceneContentsHolder;

namespace {
constexpr int kMaxPicks = 50;
constexpr float kMinimumTravel = 350;
constexpr float kShotInterval = 0.5f;
}  // namespace

void MartianMoveController::Awake() {
    MoveController::Awake();
    ship = gameObject().GetComponent<MartianShip>();
    readyToMove = true;
    guns.clear();
    for (Spawner* gun : gameObject().GetComponentsInChildren<Spawner>(true)) {
        if (&gun->gameObject() != &gameObject()) {
            guns.emplace_back(gun);
        }
    }
}

// Called when a pooled ship is released again, so it does not resume the glide or volley it was
// in. The next Move then begins a new search.
void MartianMoveController::Reset() {
    _phase = Phase::idle;
    _picks = 0;
    readyToMove = true;
}

void MartianMoveController::Move() {
    // The flag is consumed here, and the switch below makes the first pick in the same call.
    if (readyToMove) {
        readyToMove = false;
        _phase = Phase::searching;
        _picks = 0;
    }
    switch (_phase) {
        case Phase::searching:
            Search();
            break;
        case Phase::gliding:
            Glide();
            break;
        case Phase::volley:
            Volley();
            break;
        case Phase::idle:
            break;
    }
}

void MartianMoveController::Search() {
    // One pick a frame, as a routine waiting a frame between picks would.
    _pick = Random::Range(Holder::lhs, Holder::rhs);
    ++_picks;
    const float x = transform().position().x;
    // With a modifier of 1 and the ship at 100, a pick of 400 is 300 away and is refused, while
    // 460 is 360 away and is taken. The 50th pick is taken however close it is, so a narrow field
    // cannot keep the ship searching for ever.
    if (std::fabs(_pick - x) <= kMinimumTravel * Holder::resolutionModifier.x &&
        _picks < kMaxPicks) {
        return;
    }
    _glideFrom = x;
    _glideTo = _pick;
    _glideStart = Time::time();
    _glideDuration = Random::Range(2.0f, 4.0f);
    _phase = Phase::gliding;
}

void MartianMoveController::Glide() {
    // The clamp keeps a late frame from carrying the ship past its goal, and t reaching exactly 1
    // is what ends the glide.
    float t = std::clamp((Time::time() - _glideStart) / _glideDuration, 0.0f, 1.0f);
    float eased = EaseCurve::Evaluate(easeType, t);
    Vector3 p = transform().position();
    p.x = _glideFrom + (_glideTo - _glideFrom) * eased;
    transform().SetPosition(p);
    if (t >= 1) {
        _phase = Phase::volley;
        _nextGun = 0;
        _nextShot = Time::time();
    }
}

// Three guns starting at time T fire at T, T + 0.5 and T + 1, and the volley ends at T + 1.5. Each
// due time is counted from the previous one, not from the current frame, so a slow frame fires the
// shots it missed without shifting the rest.
void MartianMoveController::Volley() {
    while (_phase == Phase::volley && Time::time() + Time::kWaitEpsilon >= _nextShot) {
        // Without a MartianShip component there is no health to run out, so the guns all get their
        // turn.
        bool alive = !ship || ship->health > 0;
        if (_nextGun >= guns.size() || !alive) {
            _phase = Phase::idle;
            readyToMove = true;
            return;
        }
        if (Spawner* gun = guns[_nextGun].Get()) {
            gun->SpawnItem();
        }
        ++_nextGun;
        _nextShot += kShotInterval;
    }
}

void ShipMoveController::Awake() {
    MoveController::Awake();
    _down = ControlButton::PointerDown.Subscribe([this](ControlButton& button) {
        Ref<ControlButton> ref = &button;
        // A button already in the list keeps its place, so a repeated press cannot leave a second
        // entry behind.
        if (std::find(movementInputs.begin(), movementInputs.end(), ref) == movementInputs.end()) {
            movementInputs.push_back(ref);
        }
    });
    _up = ControlButton::PointerUp.Subscribe([this](ControlButton& button) {
        Ref<ControlButton> ref = &button;
        std::erase(movementInputs, ref);
    });
}

void ShipMoveController::OnDestroy() {
    ControlButton::PointerDown.Unsubscribe(_down);
    ControlButton::PointerUp.Unsubscribe(_up);
}

void ShipMoveController::Update() {
    // The ship is never pooled and never leaves by an edge: it only moves.
    Move();
}

// The button pressed last wins: holding right and then left moves left, and letting go of left
// moves right again.
void ShipMoveController::Move() {
    // References to destroyed buttons are dropped first, because the last entry is dereferenced
    // below without a check.
    std::erase_if(movementInputs, [](const Ref<ControlButton>& b) { return !b; });
    float velocity = 0;
    if (!movementInputs.empty()) {
        const std::string& held = movementInputs.back()->name();
        if (held == ControlButton::kRightButton) {
            velocity = shipSpeed;
        } else if (held == ControlButton::kLeftButton) {
            velocity = -shipSpeed;
        }
    }
    Vector3 p = transform().position();
    // At speed 300, modifier 1 and a frame of 0.02 seconds the ship moves 6 units, and it stops at
    // the edges of the field.
    p.x = std::clamp(p.x + velocity * Holder::resolutionModifier.x * Time::deltaTime(), Holder::lhs,
                     Holder::rhs);
    transform().SetPosition(p);
}

}  // namespace Brisko::MiniGame
