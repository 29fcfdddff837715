// The mini-game's costs: entering it from the main menu (its scene built, every pool filled,
// its first frame run), headless and in a real window, and one headless frame of steady play
// with about 200 objects out and the physics step, with the heap allocations of a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameController.h"
#include "minigame/MiniGameSettings.h"
#include "minigame/Ship.h"
#include "minigame/Spawner.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/gl/GlRenderer.h"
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

// A fresh engine on the given renderer, the main scene built and its menu open. Each start
// begins with empty resource caches, so the entry that follows loads its art as a player's
// first entry of a run does.
bool StartOnTheMainMenu(std::shared_ptr<Renderer> renderer) {
    Engine::ResetAll();
    Renderer::SetCurrent(std::move(renderer));
    RegisterMiniGameScene();
    BenchGame::StartMainScene();
    for (int i = 0; i < 30; ++i) {
        Engine::RunFrame(kFrame);
    }
    return UIManager::GetState() == UIManager::State::mainMenu;
}

// The objects of every spawner that are out (the guns' shots included).
int LiveObjects() {
    int live = 0;
    for (auto* spawner : SceneManager::FindObjectsOfType<Spawner>()) {
        live += spawner->activeCount();
    }
    return live;
}

bool Entered() {
    return MiniGameController::Instance && MiniGame::IsRunning() &&
           UIManager::GetState() == UIManager::State::miniGame;
}

// From the main menu into the mini-game, headless: the scene built over the puzzle's, every
// object of it awake, every pool filled and its first frame run. Each entry is a first one
// (the main menu is built again, untimed, before it).
void BM_EnterMiniGame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        const bool onMenu = StartOnTheMainMenu(std::make_shared<NullRenderer>());
        state.ResumeTiming();
        if (!onMenu) {
            state.SkipWithError("the main menu did not open");
            break;
        }
        MiniGame::CreateGame();
        Engine::RunFrame(kFrame);
        state.PauseTiming();
        const bool entered = Entered();
        Finish();
        state.ResumeTiming();
        if (!entered) {
            state.SkipWithError("the mini-game did not open");
            break;
        }
    }
}
BENCHMARK(BM_EnterMiniGame)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same entry in a real window, up to its first drawn frame: the textures of the scene are
// read and uploaded on the way, as for a player.
void BM_EnterMiniGameWindowed(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        WindowOptions options;
        options.sizeGiven = true;
        options.vsync = false;
        options.frameRateCap = 0;
        std::string error;
        std::shared_ptr<GlRenderer> gl = GlRenderer::Open(options, error);
        if (!gl) {
            state.SkipWithError(("skipped, no window: " + error).c_str());
            Engine::ResetAll();
            break;
        }
        const bool onMenu = StartOnTheMainMenu(gl);
        const int64_t drawn = gl->drawnFrameCount();
        state.ResumeTiming();
        if (!onMenu) {
            state.SkipWithError("the main menu did not open");
            Finish();
            break;
        }
        MiniGame::CreateGame();
        // Frames until the mini-game's first one is on the screen.
        for (int i = 0; i < 5 && gl->drawnFrameCount() == drawn; ++i) {
            Engine::RunFrame(gl->NextFrame());
        }
        state.PauseTiming();
        const bool entered = Entered() && gl->drawnFrameCount() > drawn;
        gl.reset();
        Finish();
        state.ResumeTiming();
        if (!entered) {
            state.SkipWithError("the mini-game did not open or was never drawn");
            break;
        }
    }
}
BENCHMARK(BM_EnterMiniGameWindowed)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// One headless frame of steady play with about 200 objects out: asteroids held near 200 by
// their spawner (the ship cannot die, so the run goes on), the ship's gun firing, shots
// hitting, explosions, the physics step. Counts the heap allocations of the frames and the
// fewest and the mean number of objects out over the timed frames.
void BM_MiniGameFrame200(benchmark::State& state) {
    if (!StartOnTheMainMenu(std::make_shared<NullRenderer>())) {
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
    // A health power-up fills up to the default health, so that is raised too.
    Ship::Instance->defaultSettings.SetDefaultHealth(1 << 30);
    Ship::Instance->runtimeSettings.SetDefaultHealth(1 << 30);
    SpawnerSettings& s = asteroids->runtimeSettings;
    s._maxActiveSpawns = kLiveObjects;
    s.maxSpawnsMultiplierRange = {1, 1};
    s._spawnDelay = {0, 0};
    s.spawnRateMultiplierRange = {1, 1};
    // Warm up over the whole difficulty clock and 20 s more: the game then stays at its
    // hardest (fastest movement, fire and spawning), so the timed frames are steady play; the
    // pools and the engine's kept memory have grown to what that play needs, and the count
    // stays near 200.
    const double warmUp = MiniGameController::settings().difficultyDuration + 20;
    for (int i = 0; i < static_cast<int>(warmUp * 60); ++i) {
        Engine::RunFrame(kFrame);
    }
    uint64_t allocations = 0;
    int64_t liveSum = 0;
    int fewest = std::numeric_limits<int>::max();
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        Engine::RunFrame(kFrame);
        allocations += AllocationCounter::Count() - before;
        state.PauseTiming();
        const int live = LiveObjects();
        liveSum += live;
        fewest = std::min(fewest, live);
        state.ResumeTiming();
    }
    const bool stillPlaying =
        MiniGameController::currentState == MiniGameController::GameState::playing;
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["live"] =
        benchmark::Counter(static_cast<double>(liveSum), benchmark::Counter::kAvgIterations);
    state.counters["liveMin"] = static_cast<double>(fewest);
    Finish();
    if (!stillPlaying) {
        state.SkipWithError("the mini-game left play during the timed frames");
    }
}
BENCHMARK(BM_MiniGameFrame200)->Unit(benchmark::kMicrosecond);

}  // namespace
