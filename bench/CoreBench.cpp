// The puzzle's own hot paths: preparing the design pool from the shipped catalogue.
#include <benchmark/benchmark.h>

#include "core/CubesCollection.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// Reads "CubesCollection" and builds every pooled pair (12 families x 16 designs x 20 pairs).
void BM_BuildDesignPool(benchmark::State& state) {
    Log::ClearSinks();
    size_t pairs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::ResetAll();
        state.ResumeTiming();
        auto collection = CubesCollection::Instance();
        if (!collection) {
            state.SkipWithError("the catalogue record did not load");
            break;
        }
        pairs = collection->cubePairsByFamily().size();
        benchmark::DoNotOptimize(pairs);
        state.PauseTiming();
        pairs = collection->availableCubePairsPool.size();
        state.ResumeTiming();
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    Engine::ResetAll();
}
BENCHMARK(BM_BuildDesignPool)->Unit(benchmark::kMillisecond);

}  // namespace
