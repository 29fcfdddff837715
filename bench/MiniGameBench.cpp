// The mini-game's costs: entering it from the main menu (its scene built, every pool filled,
// its first frame run), and one headless frame with 200 objects in play and the physics step,
// with the heap allocations of a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameController.h"
#include "minigame/Ship.h"
#include "minigame/Spawner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/null/NullRenderer.h"
#include "scenes/minigame/MiniGameScene.h"
#include "ui/UIManager.h"

namespace {

using namespace Brisko::MiniGame;

constexpr double kFrame = Engine::kHeadlessFrameSeconds;
constexpr int kLiveObjects = 200;

void Finish() {
    SceneManager::Reset();
    Renderer::SetCurrent(nullptr);
    AudioSystem::Shutdown();
    Engine::ResetAll();
}

bool StartOnTheMainMenu() {
    Engine::ResetAll();
    Renderer::SetCurrent(std::make_shared<NullRenderer>());
    RegisterMiniGameScene();
    BenchGame::StartMainScene();
    for (int i = 0; i < 30; ++i) {
        Engine::RunFrame(kFrame);
    }
    return UIManager::GetState() == UIManager::State::mainMenu;
}

// The objects of every spawner that are out (shots of the guns included).
int LiveObjects() {
    int live = 0;
    for (auto* spawner : SceneManager::FindObjectsOfType<Spawner>()) {
        live += spawner->activeCount();
    }
    return live;
}

// From the main menu into the mini-game: the scene built over the puzzle's, every object of it
// awake and every pool filled (its first frame). Leaving again is not timed.
void BM_EnterMiniGame(benchmark::State& state) {
    if (!StartOnTheMainMenu()) {
        state.SkipWithError("the main menu did not open");
        Finish();
        return;
    }
    for (auto _ : state) {
        MiniGame::CreateGame();
        Engine::RunFrame(kFrame);
        state.PauseTiming();
        const bool entered = MiniGameController::Instance && MiniGame::IsRunning();
        MiniGame::DestroyGame();
        for (int i = 0; i < 10; ++i) {
            Engine::RunFrame(kFrame);
        }
        state.ResumeTiming();
        if (!entered) {
            state.SkipWithError("the mini-game did not open");
            break;
        }
    }
    Finish();
}
BENCHMARK(BM_EnterMiniGame)->Unit(benchmark::kMillisecond);

// One headless frame of play with 200 objects out: asteroids held at 200 by their spawner (the
// ship kept alive, so the run goes on), the ship's gun firing, shots hitting, the physics step.
void BM_MiniGameFrame200(benchmark::State& state) {
    if (!StartOnTheMainMenu()) {
        state.SkipWithError("the main menu did not open");
        Finish();
        return;
    }
    MiniGame::CreateGame();
    for (int i = 0;
         i < 60 * 12 && MiniGameController::currentState != MiniGameController::GameState::playing;
         ++i) {
        Engine::RunFrame(kFrame);
    }
    Spawner* asteroids = nullptr;
    for (auto* spawner : SceneManager::FindObjectsOfType<Spawner>()) {
        if (spawner->name() == "Asteroids") {
            asteroids = spawner;
        }
    }
    if (MiniGameController::currentState != MiniGameController::GameState::playing ||
        asteroids == nullptr || !Ship::Instance) {
        state.SkipWithError("the mini-game did not reach play");
        Finish();
        return;
    }
    Ship::Instance->runtimeSettings.SetDefaultHealth(1 << 30);
    SpawnerSettings& s = asteroids->runtimeSettings;
    s._maxActiveSpawns = kLiveObjects;
    s.maxSpawnsMultiplierRange = {1, 1};
    s._spawnDelay = {0, 0};
    s.spawnRateMultiplierRange = {1, 1};
    // Warm up: the pools grow to what steady play needs, then the count stays near 200.
    for (int i = 0; i < 60 * 20; ++i) {
        Engine::RunFrame(kFrame);
    }
    uint64_t allocations = 0;
    int live = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        Engine::RunFrame(kFrame);
        allocations += AllocationCounter::Count() - before;
        state.PauseTiming();
        live = LiveObjects();
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["live"] = static_cast<double>(live);
    Finish();
}
BENCHMARK(BM_MiniGameFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
