// Costs of the engine's object model: building objects and running frames over many of them.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

// Times creating objects, running frames over them and destroying them, using two small
// components: one with an empty Update, one that declines frame callbacks. Each benchmark starts
// from a reset engine and keeps its preparation out of the timed loop or between PauseTiming and
// ResumeTiming. All three report per_object, the time divided by the objects handled.
class Idle : public Component {
protected:
    void Update() override {}
};

class Plain : public Component {
protected:
    bool WantsFrameCallbacks() const override { return false; }
};

constexpr int kCreated = 20000;
constexpr int kIdle = 10000;

// One object with two components, the shape of most game objects.
GameObject& CreateTwoComponentObject() {
    GameObject& object = GameObject::Create("Cube");
    object.AddComponent<Idle>();
    object.AddComponent<Plain>();
    return object;
}

void BM_CreateObjectsWithTwoComponents(benchmark::State& state) {
    Engine::ResetAll();
    for (auto _ : state) {
        for (int i = 0; i < kCreated; ++i) {
            benchmark::DoNotOptimize(&CreateTwoComponentObject());
        }
        state.PauseTiming();
        // Clears the batch untimed, so teardown does not count as creation cost.
        Engine::ResetAll();
        state.ResumeTiming();
    }
    // kIsRate divides the total by the elapsed seconds and kInvert flips that into seconds per
    // object: 2 iterations make 40000 objects, so 0.02 s gives 0.5 microseconds.
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kCreated,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CreateObjectsWithTwoComponents)->Unit(benchmark::kMillisecond);

void BM_FrameOverIdleObjects(benchmark::State& state) {
    Engine::ResetAll();
    for (int i = 0; i < kIdle; ++i) {
        GameObject::Create("Idle").AddComponent<Idle>();
    }
    Engine::RunFrame(Engine::kHeadlessFrameSeconds);  // every Start done
    for (auto _ : state) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kIdle,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::ResetAll();
}
BENCHMARK(BM_FrameOverIdleObjects)->Unit(benchmark::kMicrosecond);

// Destroying many objects in one frame, as unloading a scene does.
void BM_DestroyObjects(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Engine::ResetAll();
    std::vector<GameObject*> objects;
    for (auto _ : state) {
        state.PauseTiming();
        // Drops the previous iteration's pointers, whose objects were already destroyed; keeping
        // them would pass them to Destroy again.
        objects.clear();
        for (int i = 0; i < count; ++i) {
            objects.push_back(&CreateTwoComponentObject());
        }
        // Runs the new objects' first frame untimed, so the timed part holds only the Destroy
        // calls and the frame after them.
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
        state.ResumeTiming();
        for (GameObject* object : objects) {
            Destroy(object);
        }
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    }
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    Engine::ResetAll();
}
// Doubling the count shows scaling: per_object stays level if the cost is linear.
BENCHMARK(BM_DestroyObjects)->Arg(2500)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
