// Cost of running tweens: 4,000 at once, as when a whole block flies in, per tween per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"

namespace {

constexpr int kTweens = 4000;

/// Reports the time of one frame divided by the tweens it ran.
void ReportPerTween(benchmark::State& state) {
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TransformTweensPerFrame(benchmark::State& state) {
    Engine::ResetAll();
    Tween::SetCapacity(4000, 50);
    Transform& holder = GameObject::Create("Holder").transform();
    for (int i = 0; i < kTweens; ++i) {
        Transform& cube = GameObject::Create("Cube", &holder).transform();
        TransformTween::LocalMove(cube, {static_cast<float>(i % 20), 1, 2}, 1)
            .SetEase(Ease::OutBounce)
            .SetLoops(-1, LoopType::Yoyo);
    }
    Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    for (auto _ : state) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
    ReportPerTween(state);
    Engine::ResetAll();
}
BENCHMARK(BM_TransformTweensPerFrame);

void BM_FloatTweensPerFrame(benchmark::State& state) {
    Engine::ResetAll();
    Tween::SetCapacity(4000, 50);
    std::vector<float> values(kTweens, 0.0f);
    for (float& v : values) {
        Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Restart);
    }
    Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    for (auto _ : state) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
    benchmark::DoNotOptimize(values.data());
    ReportPerTween(state);
    Engine::ResetAll();
}
BENCHMARK(BM_FloatTweensPerFrame);

/// The fly-in of a block: each cube's position, scale and rotation, made once and run to the
/// end, so the cost of creating, starting and finishing tweens is included.
void BM_BlockFlyIn(benchmark::State& state) {
    Engine::ResetAll();
    Tween::SetCapacity(4000, 50);
    Transform& holder = GameObject::Create("Holder").transform();
    std::vector<Transform*> cubes;
    for (int i = 0; i < kTweens / 3; ++i) {
        cubes.push_back(&GameObject::Create("Cube", &holder).transform());
    }
    for (auto _ : state) {
        for (Transform* cube : cubes) {
            cube->SetLocalScale({0, 0, 0});
            TransformTween::LocalMove(*cube, {1, 2, 3}, 0.25f).SetEase(Ease::OutBounce);
            TransformTween::Scale(*cube, 1.0f, 0.25f).SetEase(Ease::OutBounce);
            TransformTween::LocalRotate(*cube, Vector3(0, 0, 0), 0.25f).SetEase(Ease::OutBounce);
        }
        for (int frame = 0; frame < 15; ++frame) {
            Engine::RunFrame(Engine::kHeadlessFrameSeconds);
        }
    }
    Engine::ResetAll();
}
BENCHMARK(BM_BlockFlyIn)->Unit(benchmark::kMillisecond);

}  // namespace
