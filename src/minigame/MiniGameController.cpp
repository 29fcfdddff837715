/*
 * Drives a run of the mini-game from state to state. TransitionTo does the work a state needs and
 * then raises StateChanged for the menus. A run goes from `getReady` through `spawnShip` to
 * `playing`; lethal damage leads to `shipDead`, and once the field is cleared either to a new ship
 * or to `gameOver`. Steps that finish later carry the visit number and check it, and the
 * controller instance, before they move the state on.
 */
#include "minigame/MiniGameController.h"

#include "ads/AdPlacement.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameSettings.h"
#include "minigame/MoveController.h"
#include "minigame/PausedMenu.h"
#include "minigame/Ship.h"
#include "minigame/ShipSettings.h"
#include "minigame/Spawner.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "services/AppAchievementManager.h"
#include "services/GPGScoreManager.h"
#include "ui/KeyboardShortcuts.h"

namespace Brisko::MiniGame {

namespace {
const ClassStateReset kReset{[] {
    MiniGameController::Instance.Reset();
    MiniGameController::currentState = MiniGameController::GameState::getReady;
}};
}  // namespace

const MiniGameSettings& MiniGameController::settings() {
    return MiniGameSettings::Instance();
}

// With no controller the class-wide queries give a starting value, here 0, so callers need not
// check for one.
double MiniGameController::startTime() {
    return Instance ? Instance->_clock.startTime() : 0;
}

void MiniGameController::Awake() {
    Instance = this;
    currentState = GameState::getReady;
    _healthChanged = ShipSettings::HealthChanged.Subscribe([this](int health, bool byDamage) {
        // Health can also change for reasons other than damage; only a drop to zero caused by
        // damage ends the ship.
        if (health <= 0 && byDamage) {
            TransitionTo(GameState::shipDead);
        }
    });
}

void MiniGameController::OnDestroy() {
    ShipSettings::HealthChanged.Unsubscribe(_healthChanged);
    // Cleared only while it still refers to this controller, so one that has already taken its
    // place stays registered.
    if (Instance == this) {
        Instance.Reset();
    }
}

void MiniGameController::Start() {
    Reset();
    // Awake only set the field. This call raises the event, and the event is what brings up the
    // get-ready menu and its countdown.
    TransitionTo(GameState::getReady);
}

void MiniGameController::Reset() {
    _clock.Reset();
    // Asked for at the start, so the rewarded video has the length of the run to load before the
    // game-over screen offers it.
    if (!AdPlacement::IsLoaded(AdPlacement::kRewarded)) {
        AdPlacement::LoadAd(AdPlacement::kRewarded);
    }
}

float MiniGameController::NormalisedTimePlayed() {
    if (!Instance) {
        return 0;
    }
    return Instance->_clock.NormalisedTimePlayed(settings().difficultyDuration);
}

float MiniGameController::speedDifficultyMultiplier() {
    if (!Instance) {
        return DifficultyClock::kStartSpeedMultiplier;
    }
    return Instance->_clock.SpeedDifficultyMultiplier(settings().difficultyDuration);
}

void MiniGameController::RegisterSpawner(Spawner& spawner) {
    if (!Instance) {
        Log::Error("MinigameController.RegisterSpawner - MinigameController Instance is Null");
        return;
    }
    Instance->spawners.emplace_back(&spawner);
    // A spawner is switched off as it registers and stays so until SetPlayEnabled turns play on.
    spawner.Deactivate();
}

// Switches the ship's movement, its current gun and the registered spawners together. Turning play
// on resets each spawner, so it starts afresh instead of carrying on from where it stopped.
void MiniGameController::SetPlayEnabled(bool enabled) {
    if (Ship* ship = Ship::Instance.Get()) {
        if (auto* mover = ship->gameObject().GetComponent<MoveController>()) {
            mover->SetEnabled(enabled);
        }
        if (Spawner* gun = ship->gun().Get()) {
            gun->SetEnabled(enabled);
        }
    }
    for (const Ref<Spawner>& spawner : spawners) {
        if (Spawner* s = spawner.Get()) {
            if (enabled) {
                s->ResetState();
            } else {
                s->Deactivate();
            }
        }
    }
    // The ship's guns are registered spawners too: resetting them all would fire every gun at
    // once, so the ship's choice of gun is put back.
    if (Ship* ship = Ship::Instance.Get(); ship != nullptr && enabled) {
        ship->ReapplyGun();
    }
}

// The field is set first, so code called from the cases already sees the new state. The event
// comes after them, so at `gameOver` the final score is recorded before the listeners run. States
// without a case only store the value and raise the event.
void MiniGameController::TransitionTo(GameState state) {
    currentState = state;
    Ship* ship = Ship::Instance.Get();
    switch (state) {
        case GameState::gameOver:
            if (ship != nullptr) {
                ship->RecordFinalScore();
                // The cast drops the fraction: 1234.7 is posted as 1234.
                const auto score = static_cast<int64_t>(ship->runtimeSettings.score);
                GPG::GPGScoreManager::PostScore(settings().leaderboardID, score);
                GPG::AppAchievementManager::DoScoreAchievements(score);
                ship->MoveToSpawnPos();
            }
            break;
        case GameState::shipDead: {
            SetPlayEnabled(false);
            const uint64_t generation = MiniGame::generation();
            // The next state waits until the spawners report that they are done; OnShipCleared
            // then picks it.
            Spawner::DeactivateAll([this, generation] { OnShipCleared(generation); });
            break;
        }
        case GameState::spawnShip:
            // Movement, guns and spawners stay off while the ship comes in, and the call-back
            // turns them on once it has arrived.
            SetPlayEnabled(false);
            if (ship != nullptr) {
                const uint64_t generation = MiniGame::generation();
                ship->Spawn([this, generation] {
                    if (!MiniGame::IsCurrent(generation) || Instance != this) {
                        return;
                    }
                    TransitionTo(GameState::playing);
                    // The ship is looked up again because this runs later than the lookup above.
                    // Its health is restored before the spawners start, so the new life begins at
                    // full strength.
                    if (Ship* s = Ship::Instance.Get()) {
                        s->ResetHealth();
                    }
                    SetPlayEnabled(true);
                });
            }
            break;
        default:
            break;
    }
    StateChanged.Raise(state);
}

void MiniGameController::OnShipCleared(uint64_t generation) {
    if (!MiniGame::IsCurrent(generation) || Instance != this) {
        return;
    }
    const Ship* ship = Ship::Instance.Get();
    // With one life or more left the next ship comes in directly, without another countdown; at 0,
    // or with no ship, the run is over.
    if (ship == nullptr || ship->runtimeSettings.lives <= 0) {
        TransitionTo(GameState::gameOver);
    } else {
        TransitionTo(GameState::spawnShip);
    }
}

void MiniGameController::Update() {
    // The back key (Esc) opens the paused menu; pressed again it resumes. A press, not a
    // held key, so one press does not open and close it on alternate frames. A window over
    // the game (the sign-in question after a score) takes the press first: it answers that
    // window and pauses nothing.
    const bool backPressed = Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back);
    if (backPressed && !KeyboardShortcuts::TopWindow() &&
        !KeyboardShortcuts::BackTakenThisFrame()) {
        if (!PausedMenu::IsVisible()) {
            PausedMenu::Show();
        } else if (PausedMenu* menu = PausedMenu::Instance.Get()) {
            menu->Hide();
        }
    }
    // Only these two states hold the difficulty clock, and they do so every frame. The countdown,
    // the ship's arrival and its death do not.
    if (currentState == GameState::gameOver || currentState == GameState::paused) {
        _clock.Hold();
    }
}

const char* MiniGameController::StateName(GameState state) {
    switch (state) {
        case GameState::getReady:
            return "getReady";
        case GameState::spawnShip:
            return "spawnShip";
        case GameState::playing:
            return "playing";
        case GameState::shipDead:
            return "shipDead";
        case GameState::gameOver:
            return "gameOver";
        case GameState::paused:
            return "paused";
    }
    // Reached only by a value outside the enum. The switch has no default, so a compiler can warn
    // when a new state is left out.
    return "unknown";
}

}  // namespace Brisko::MiniGame
