// CPU cost of the renderer's own work per frame: gathering and batching the scene, hashing
// the frame, simulating particles and laying out text (the drawing itself is the driver's).
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/TextLayout.h"
#include "scenes/showcase/Showcase.h"

namespace {

// The showcase block turning a little each frame, so every matrix changes.
void BM_GatherThousandCubes(benchmark::State& state) {
    Engine::ResetAll();
    Scene& scene = SceneManager::CreateScene("Bench");
    BuildShowcaseScene(scene);
    Transform& block = scene.FindObject("Cubes")->transform();
    for (auto _ : state) {
        block.Rotate(Vector3(0, 1, 0), 0.5f, Space::World);
        Renderer::Current().RenderFrame();
        benchmark::DoNotOptimize(Renderer::Current().lastFrameStats().drawCalls);
    }
    Engine::ResetAll();
}
BENCHMARK(BM_GatherThousandCubes)->Unit(benchmark::kMicrosecond);

void BM_HashThousandCubeFrame(benchmark::State& state) {
    Engine::ResetAll();
    Scene& scene = SceneManager::CreateScene("Bench");
    BuildShowcaseScene(scene);
    Renderer::Current().RenderFrame();
    for (auto _ : state) {
        benchmark::DoNotOptimize(Renderer::Current().lastFrame().ContentHash());
    }
    Engine::ResetAll();
}
BENCHMARK(BM_HashThousandCubeFrame)->Unit(benchmark::kMicrosecond);

void BM_SimulateTwoHundredParticles(benchmark::State& state) {
    Engine::ResetAll();
    auto& system = GameObject::Create("Burst").AddComponent<ParticleSystem>();
    system.startLifetime = {1e6f, 1e6f};
    system.burstCount = 200;
    system.Play();
    for (auto _ : state) {
        system.Simulate(1.0f / 60);
    }
    state.counters["particles"] = system.particleCount();
    Engine::ResetAll();
}
BENCHMARK(BM_SimulateTwoHundredParticles)->Unit(benchmark::kMicrosecond);

void BM_LayOutRichLabel(benchmark::State& state) {
    TextSettings settings;
    settings.fontSize = 32;
    settings.rectSize = {600, 200};
    settings.alignH = TextAlignH::Center;
    const char* text =
        "Score <b>12 450</b>  <color=#FFD700>x3 combo</color> <size=80%>bonus</size>";
    TextLayout::Layout(text, settings);  // rasterise the glyphs once
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextLayout::Layout(text, settings).quads.size());
    }
}
BENCHMARK(BM_LayOutRichLabel)->Unit(benchmark::kMicrosecond);

}  // namespace
