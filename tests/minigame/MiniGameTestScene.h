/*
 * Builds a cut-down mini-game and steps the real engine through it, so that tests exercise actual
 * spawning, movement and game states. EnterMiniGame registers BuildTestScene under the game's own
 * scene name and then creates the game, which makes that order necessary. From there a test
 * advances by a fixed number of frames, or with RunUntil until the controller reports a given
 * state. The ship, its gun's shots and the falling objects all get their body, collider and
 * damager from AddHittable; the templates wrap that call in a Prefab function. Tests reach the
 * ship and the play field through static instances, not through return values.
 */
#pragma once
// A small mini-game scene for tests: the play field, the controller, the ship with one gun,
// and helpers that make hittable objects of each kind.

#include <memory>
#include <string>

#include "minigame/ControlButton.h"
#include "minigame/Damager.h"
#include "minigame/GameOverMenu.h"
#include "minigame/GetReadyMenu.h"
#include "minigame/Hazards.h"
#include "minigame/MartianMoveController.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGameRoutines.h"
#include "minigame/PausedMenu.h"
#include "minigame/Powerup.h"
#include "minigame/SceneContentsHolder.h"
#include "minigame/Ship.h"
#include "minigame/Spawner.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/Input.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace minigame_test {

using namespace Brisko::MiniGame;

inline void Frames(int n) {
    for (int i = 0; i < n; ++i) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
}
inline void Seconds(double s) {
    // Adding 0.5 before the cast rounds to the nearest frame, so 0.2 s is 12 frames even if the
    // product lands just below 12.
    Frames(static_cast<int>(s * 60 + 0.5));
}

/// A 60 × 60 trigger body with a damager (and a score value when `points` > 0).
template <class Kind>
Kind& AddHittable(GameObject& go, int damage, int priority, float points,
                  bool causesFragments = false) {
    auto& body = go.AddComponent<Rigidbody2D>();
    // Without gravity, movement comes from the move controllers alone and speeds can be compared
    // exactly.
    body.SetGravityScale(0);
    auto& box = go.AddComponent<BoxCollider2D>();
    box.size = {60, 60};
    // A trigger reports overlaps but pushes nothing, so a hit does not knock either object off its
    // path.
    box.isTrigger = true;
    auto& d = go.AddComponent<Damager>();
    d.damage = damage;
    d.priority = priority;
    d.causesFragments = causesFragments;
    // With zero points the object gets no ScoreValue component at all, rather than one worth
    // nothing.
    if (points > 0) {
        go.AddComponent<ScoreValue>().points = points;
    }
    // The kind is added last, when the body, collider, damager and score it works with are already
    // on the object.
    return go.AddComponent<Kind>();
}

/// A template of one hittable kind that falls straight down.
template <class Kind>
std::shared_ptr<const Prefab> FallingTemplate(std::string name, int damage, int priority,
                                              float points, float speed = 200) {
    // The lambda copies its captures because the Prefab outlives this call; references to the
    // parameters would dangle by the time an object is made.
    return std::make_shared<Prefab>(Prefab{name, [=](GameObject& root) {
                                               AddHittable<Kind>(root, damage, priority, points);
                                               // Objects of one spawner never meet.
                                               auto* box = root.GetComponent<BoxCollider2D>();
                                               box->categoryBits = 0x0100;
                                               // The mask is 0xFEFF, every category except this
                                               // one. Without it, objects released at the same
                                               // point would touch each other at once.
                                               box->maskBits = 0xFFFF & ~0x0100;
                                               auto& mover = root.AddComponent<MoveController>();
                                               mover.targetType = MoveController::TargetType::down;
                                               mover.speed = speed;
                                           }});
}

inline std::shared_ptr<const Prefab> ShotTemplate() {
    return std::make_shared<Prefab>(Prefab{"Shot", [](GameObject& root) {
                                               // The final 0 leaves shots without a score value.
                                               AddHittable<Missile>(root, 10, -1, 0);
                                               auto& mover = root.AddComponent<MoveController>();
                                               mover.targetType = MoveController::TargetType::up;
                                               mover.speed = 900;
                                           }});
}

/// Builds the scene "Mini Game Scene": a 1080 × 1920 field is assumed by the numbers below
/// only where a test says so.
inline void BuildTestScene(Scene& scene) {
    // Awake is held back until EndConstruction, so components wake with their settings and links
    // already assigned. Work that has to precede Awake belongs between the two calls.
    World::BeginConstruction();
    GameObject& holderObject = GameObject::Create("SceneContents", scene);
    holderObject.AddComponent<SceneContentsHolder>();
    holderObject.AddComponent<MiniGameRoutines>();
    GameObject::Create("Controller", scene).AddComponent<MiniGameController>();
    GameObject::Create("PausedMenu", scene).AddComponent<PausedMenu>();
    GameObject& readyObject = GameObject::Create("GetReadyMenu", scene);
    readyObject.AddComponent<GetReadyMenu>().hiScoreText = &readyObject.AddComponent<Text>();
    GameObject::Create("GameOverMenu", scene).AddComponent<GameOverMenu>();

    GameObject& shipObject = GameObject::Create("Ship", &holderObject.transform());
    Ship& ship = AddHittable<Ship>(shipObject, 0, 1, 0);
    ship.defaultSettings.spawnDelay = 0;
    shipObject.AddComponent<ShipMoveController>().shipSpeed = 600;
    GameObject& gunObject = GameObject::Create("Gun", &shipObject.transform());
    auto& gun = gunObject.AddComponent<MultiShotSpawner>();
    auto gunSettings = std::make_shared<SpawnerSettings>();
    // Equal ends leave nothing to chance: the delay is always drawn as 0.5 s.
    gunSettings->_spawnDelay = {0.5f, 0.5f};
    gunSettings->_maxActiveSpawns = 10;
    // Fewer objects are made ahead than the 10 that may be out, so the pool can still have to grow
    // during play.
    gunSettings->initialPoolCount = 4;
    gunSettings->SpawnSizeRangeMultiplier = {1, 1};
    gunSettings->templates = {ShotTemplate()};
    gun.spawnerSettings = gunSettings;
    gun.spawnPoints = {{0, 40, 0}};
    // The position in this list is the gun's index. With one gun only index 0 is valid until a
    // test appends another.
    ship.guns = {&gun};

    GameObject& groundObject = GameObject::Create("Ground", &holderObject.transform());
    AddHittable<Ground>(groundObject, 0, 3, 0).persistant = true;
    // Far below the field, so the ground's 60-unit box stays out of the way of objects that leave
    // by the bottom edge.
    groundObject.transform().SetPosition({0, -5000, 0});
    World::EndConstruction();
}

/// Registers and enters the test scene.
inline void EnterMiniGame() {
    Input::Install();
    SceneManager::CreateScene("Main");  // the puzzle's scene stands beneath
    SceneManager::RegisterScene(MiniGame::kSceneName, BuildTestScene);
    MiniGame::CreateGame();
}

/// Runs frames until the state is `state` or `seconds` pass; true when reached.
inline bool RunUntil(MiniGameController::GameState state, double seconds) {
    // The limit counts frames, not real time: 12 s is at most 720 steps. The state is tested
    // before each step, so a state already reached costs no frame.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (MiniGameController::currentState == state) {
            return true;
        }
        Frames(1);
    }
    // The last step may itself have brought the change, so the state is tested once more.
    return MiniGameController::currentState == state;
}

}  // namespace minigame_test
