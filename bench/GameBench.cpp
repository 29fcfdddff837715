// The game's own hot paths: laying out a "Giant" block, and a frame of a running "Giant" game
// headless (with its heap allocations) and in a real window.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "AllocationCounter.h"
#include "BenchGame.h"
#include "app/GameAutomation.h"
#include "audio/SoundManager.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "core/GameType.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuietWork.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/gl/GlRenderer.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/TweenManager.h"
#include "ui/StringExtensions.h"
#include "ui/UIManager.h"
#include "ui/menu/GameButton.h"

namespace {

constexpr double kFrame = Engine::kHeadlessFrameSeconds;

void Finish() {
    SceneManager::Reset();
    Renderer::SetCurrent(nullptr);
    AudioSystem::Shutdown();
    Engine::ResetAll();
}

// From the tap on the options window's start button to the first drawn frame of the game, in
// a real window at the game's own pace, less the start button's delay: the frames a player
// waits for the block beyond that delay. One cold run (a fresh window, so the design atlas and
// the block's textures are not on the GPU yet); the figure is in frames of the window's pace.
// Argument 1: the menus had a quiet moment first (the textures uploaded, the design pool
// built), as the frame loop has before a player has chosen the options; 0: the start comes
// before any, so that work is done at the tap.
void BM_FirstTapToFirstGameFrame(benchmark::State& state) {
    Engine::ResetAll();
    WindowOptions options;
    options.sizeGiven = true;
    std::string error;
    std::shared_ptr<GlRenderer> gl = GlRenderer::Open(options, error);
    if (!gl) {
        state.SkipWithError(("skipped, no window: " + error).c_str());
        Engine::ResetAll();
        return;
    }
    Renderer::SetCurrent(gl);
    BenchGame::StartMainScene();
    // The menu settles first, as it has by the time a player has chosen the options.
    for (int i = 0; i < 60; ++i) {
        Engine::RunFrame(gl->NextFrame());
    }
    if (state.range(0) != 0) {
        gl->PreparePending();
        QuietWork::RunPending();
        for (int i = 0; i < 10; ++i) {
            Engine::RunFrame(gl->NextFrame());
        }
    }
    PlayerPrefs::SetString(StringExtensions::SplitCamelCase("Giant"), "Played");
    double frames = 0;
    for (auto _ : state) {
        const auto tap = std::chrono::steady_clock::now();
        if (error = GameAutomation::Start({"Giant", false, false}); !error.empty()) {
            state.SkipWithError(error.c_str());
            break;
        }
        int64_t drawn = gl->drawnFrameCount();
        for (;;) {
            Engine::RunFrame(gl->NextFrame());
            const auto& game = Game::current();
            if (game && game->gameBlock && gl->drawnFrameCount() > drawn) {
                break;
            }
            drawn = gl->drawnFrameCount();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - tap).count();
        frames = (seconds - GameButton::kStartDelay) / gl->framePeriod();
    }
    state.counters["frames"] = frames;
    Finish();
}
BENCHMARK(BM_FirstTapToFirstGameFrame)
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Creates the game of the shipped "Giant" record with its 512-cube block, then disposes it.
// The design pool is built before timing starts, as it is by the time a player starts a game.
void BM_LayOutGiantBlock(benchmark::State& state) {
    Engine::ResetAll();
    Log::ClearSinks();
    AudioSystem::Install(std::make_unique<NullAudioBackend>());
    Brisko::Sound::SoundManager::Init();
    Renderer::SetCurrent(std::make_shared<NullRenderer>());
    GameObject::Create("UIManager").AddComponent<UIManager>();
    PlayerPrefs::SetString(StringExtensions::SplitCamelCase("Giant"), "Played");
    BenchGame::ReserveTweensAsTheApp();
    std::shared_ptr<GameType> type = GameType::Load("Giant");
    if (!type || !CubesCollection::Instance()) {
        state.SkipWithError("the Giant record or the catalogue did not load");
        Finish();
        return;
    }
    size_t cubes = 0;
    for (auto _ : state) {
        std::shared_ptr<Game> game = type->CreateGameInstance();
        game->CreateGame(type);
        cubes = game->gameBlock ? game->gameBlock->cubes.size() : 0;
        game->Dispose();
        state.PauseTiming();
        // The disposed block's objects go; the fly-in tweens of the cubes handed back to the
        // pool run out, so every layout starts from what a player's next game would find.
        Engine::RunFrame(kFrame);
        while (TweenManager::ActiveCount() > 0) {
            Engine::RunFrame(kFrame);
        }
        state.ResumeTiming();
        if (cubes != 512) {
            state.SkipWithError("the Giant block does not have 512 cubes");
            break;
        }
    }
    state.counters["cubes"] = static_cast<double>(cubes);
    Finish();
}
BENCHMARK(BM_LayOutGiantBlock)->Unit(benchmark::kMillisecond);

// One headless frame of a "Giant" game after its fly-in, nothing tapped: every component's
// update and the render submission to the null renderer. Counts the heap allocations.
void BM_GiantFrameHeadless(benchmark::State& state) {
    Engine::ResetAll();
    auto renderer = std::make_shared<NullRenderer>();
    Renderer::SetCurrent(renderer);
    BenchGame::StartMainScene();
    if (std::string error = BenchGame::StartGiantPastFlyIn(kFrame); !error.empty()) {
        state.SkipWithError(error.c_str());
        Finish();
        return;
    }
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        Engine::RunFrame(kFrame);
        allocations += AllocationCounter::Count() - before;
    }
    const FrameStats& stats = renderer->lastFrameStats();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["drawCalls"] = static_cast<double>(stats.drawCalls);
    Finish();
}
BENCHMARK(BM_GiantFrameHeadless)->Unit(benchmark::kMicrosecond);

// The player's moves of one cycle of BM_GiantFrameTurningAndTapping, frame by frame, through
// the input path a window's events take: a drag across the block turns it; a tap selects a
// cube and a tap on empty space beside the block lets it go; the same cube again and then a
// cube of another design, a wrong pair that flashes and shakes both; a drag of the zoom slider
// there and back. No pair is ever removed.
class TurningAndTappingPlayer {
public:
    static constexpr int kCycle = 80;

    explicit TurningAndTappingPlayer(Vector2 screen)
        : _screen(screen),
          _dragFrom{screen.x * 0.3f, screen.y * 0.5f},
          _dragTo{screen.x * 0.7f, screen.y * 0.55f} {}

    /// Queues the events of the next frame.
    void Play() {
        const int phase = static_cast<int>(_frame % kCycle);
        ++_frame;
        constexpr int kDragFrames = 20;
        if (phase == 0) {
            Input::InjectPointerDown(_dragFrom);
        } else if (phase <= kDragFrames) {
            Input::InjectPointerMove(_dragFrom + (_dragTo - _dragFrom) *
                                                     (static_cast<float>(phase) / kDragFrames));
            if (phase == kDragFrames) {
                Input::InjectPointerUp(_dragTo);
            }
        } else if (phase == 25) {
            TapCube(false);
        } else if (phase == 32) {
            Tap({_screen.x * 0.5f, _screen.y * 0.08f});
        } else if (phase == 38) {
            TapCube(true);
        } else if (phase == 45) {
            TapOtherDesign();
        } else if (phase >= 55 && phase <= 67) {
            PlayZoom(phase - 55);
        }
    }

    int taps() const { return _taps; }
    int wrongPairs() const { return _wrongPairs; }
    int zooms() const { return _zooms; }

private:
    void Tap(Vector2 point) {
        Input::InjectTap(point);
        ++_taps;
    }

    // Taps a visible cube: the one tapped last time when `again`, else the next one along.
    void TapCube(bool again) {
        const GameBlock& block = *Game::current()->gameBlock;
        const int count = static_cast<int>(block.cubes.size());
        std::string error;
        for (int tries = 0; tries < count; ++tries) {
            const int index = (again ? _selected : _next + tries) % count;
            if (auto point = GameAutomation::CubeTapPoint(index, error)) {
                _selected = index;
                _next = index + 37;
                Tap(*point);
                return;
            }
            if (again) {
                break;
            }
        }
    }

    // Taps a visible cube whose design differs from the selected one's.
    void TapOtherDesign() {
        const GameBlock& block = *Game::current()->gameBlock;
        const int count = static_cast<int>(block.cubes.size());
        const Cube* selected = block.cubes[static_cast<size_t>(_selected % count)].Get();
        std::string error;
        for (int tries = 1; tries < count && selected != nullptr; ++tries) {
            const int index = (_selected + tries * 11) % count;
            const Cube* other = block.cubes[static_cast<size_t>(index)].Get();
            if (other == nullptr || other->Matches(*selected)) {
                continue;
            }
            if (auto point = GameAutomation::CubeTapPoint(index, error)) {
                Tap(*point);
                ++_wrongPairs;
                return;
            }
        }
    }

    // Presses the zoom slider, drags it 60 pixels out and back, and lets go.
    void PlayZoom(int step) {
        if (step == 0) {
            _zoomAt = UiAutomation::CentreOf("ZoomSlider");
            if (_zoomAt) {
                Input::InjectPointerDown(*_zoomAt);
                ++_zooms;
            }
            return;
        }
        if (!_zoomAt) {
            return;
        }
        const float out = static_cast<float>(step <= 6 ? step : 12 - step) * 10.0f;
        const Vector2 at = *_zoomAt + Vector2{out, 0};
        Input::InjectPointerMove(at);
        if (step == 12) {
            Input::InjectPointerUp(at);
        }
    }

    Vector2 _screen;
    Vector2 _dragFrom;
    Vector2 _dragTo;
    int64_t _frame = 0;
    int _next = 0;
    int _selected = 0;
    int _taps = 0;
    int _wrongPairs = 0;
    int _zooms = 0;
    std::optional<Vector2> _zoomAt;
};

// One headless frame of a "Giant" game while the player turns the block and taps cubes (the
// moves of TurningAndTappingPlayer, over and over). Counts the heap allocations of the frames
// (the events themselves are queued outside the count, as a window's arrive between frames).
// Forty cycles are played before the count: the kept buffers grow to what the moves need, the
// sounds, the outline and the pictures they use are made once, and the glyph cache holds the
// digits the score shows as wrong pairs lower it (the score reaches its last new length and
// size within about forty cycles; nothing is allocated after that). Their allocations are
// reported apart, as warmUpAllocs.
void BM_GiantFrameTurningAndTapping(benchmark::State& state) {
    constexpr int kWarmUpCycles = 40;
    Engine::ResetAll();
    auto renderer = std::make_shared<NullRenderer>();
    Renderer::SetCurrent(renderer);
    BenchGame::StartMainScene();
    if (std::string error = BenchGame::StartGiantPastFlyIn(kFrame); !error.empty()) {
        state.SkipWithError(error.c_str());
        Finish();
        return;
    }
    TurningAndTappingPlayer player(renderer->screenSize());
    const uint64_t beforeWarmUp = AllocationCounter::Count();
    for (int i = 0; i < kWarmUpCycles * TurningAndTappingPlayer::kCycle; ++i) {
        player.Play();
        Engine::RunFrame(kFrame);
    }
    const uint64_t warmUp = AllocationCounter::Count() - beforeWarmUp;
    uint64_t allocations = 0;
    for (auto _ : state) {
        player.Play();
        const uint64_t before = AllocationCounter::Count();
        Engine::RunFrame(kFrame);
        allocations += AllocationCounter::Count() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["warmUpAllocs"] = static_cast<double>(warmUp);
    state.counters["taps"] = static_cast<double>(player.taps());
    state.counters["wrongPairs"] = static_cast<double>(player.wrongPairs());
    state.counters["zooms"] = static_cast<double>(player.zooms());
    state.counters["cubes"] =
        static_cast<double>(Game::current() ? Game::current()->gameBlock->cubes.size() : 0);
    Finish();
}
BENCHMARK(BM_GiantFrameTurningAndTapping)->Unit(benchmark::kMicrosecond);

// One frame of the game in a real window with the 512 cubes: the window's events and pacing
// (no vsync, no cap) and the frame itself. Argument 0 leaves the block still, so unchanged
// frames are not drawn again; 1 turns it a little each frame, so every frame is drawn.
void BM_GiantFrameWindowed(benchmark::State& state) {
    Engine::ResetAll();
    WindowOptions options;
    options.sizeGiven = true;
    options.vsync = false;
    options.frameRateCap = 0;
    std::string error;
    std::shared_ptr<GlRenderer> gl = GlRenderer::Open(options, error);
    if (!gl) {
        state.SkipWithError(("skipped, no window: " + error).c_str());
        Engine::ResetAll();
        return;
    }
    Renderer::SetCurrent(gl);
    BenchGame::StartMainScene();
    if (error = BenchGame::StartGiantPastFlyIn(kFrame); !error.empty()) {
        state.SkipWithError(error.c_str());
        Finish();
        return;
    }
    const bool turning = state.range(0) != 0;
    Ref<Transform> holder = Game::current()->gameBlock->cubesHolder;
    const int64_t drawnBefore = gl->drawnFrameCount();
    for (auto _ : state) {
        if (turning && holder) {
            holder->Rotate(Vector3(0, 1, 0), 0.5f, Space::World);
        }
        const double seconds = gl->NextFrame();
        Engine::RunFrame(seconds);
    }
    state.counters["drawn"] = static_cast<double>(gl->drawnFrameCount() - drawnBefore);
    state.counters["drawCalls"] = static_cast<double>(gl->lastDrawCalls());
    Finish();
}
BENCHMARK(BM_GiantFrameWindowed)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
