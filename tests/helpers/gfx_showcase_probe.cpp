// Opens the showcase in a window, runs frames and reports timings; optionally writes a
// screenshot. A developer tool for looking at the renderer and measuring it under Xvfb.
//
//   gfx_showcase_probe [--frames N] [--screenshot PATH] [--spin DEG_PER_S] [--bursts]
//                      [--uncapped] [--window WxH] [--samples N] [--no-mipmaps]
//                      [--scene showcase|orientation] [--state FILE] [--fullscreen]
//
// The orientation scene shows one cube face-on and one sprite, both with a 2 x 2 texture (red,
// green / blue, white), and a yellow interface quad at the top-left corner, so a screenshot
// tells whether pictures come out upright, unmirrored and where they belong.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/CubeRenderer.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/gl/GlRenderer.h"
#include "platform/input/InputEvent.h"
#include "scenes/showcase/Showcase.h"

namespace {

// CPU time used so far by the whole process, summed over its threads, in seconds. The value means
// something only as a difference between two calls, and since threads add up it can grow faster
// than the wall clock.
double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Takes the vector by value because it has to be sorted, so the caller's samples keep their frame
// order. With an even count it returns the upper of the two middle values: {4, 1, 3, 2} sorts to
// 1, 2, 3, 4 and index 2 gives 3. No samples gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::shared_ptr<Texture> Quadrants() {
    auto texture = std::make_shared<Texture>(2, 2, "quadrants");
    // The picture is only 2 x 2, so blending between neighbouring pixels would blur the four
    // colours that the screenshot is judged by.
    texture->smooth = false;
    texture->SetPixel(0, 0, Color::Red());
    texture->SetPixel(1, 0, Color(0, 1, 0, 1));
    texture->SetPixel(0, 1, Color(0, 0, 1, 1));
    texture->SetPixel(1, 1, Color::White());
    return texture;
}

// Needs a current renderer, because the interface quads go straight into its draw list. They are
// added once, while the scene is built, and not again per frame.
void BuildOrientationScene(Scene& scene) {
    GameObject& cameraObject = GameObject::Create("Main Camera", scene);
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = Color::Black();
    cameraObject.transform().SetPosition({0, 0, -3});
    auto texture = Quadrants();
    auto material = std::make_shared<Material>("Quadrants", texture);
    // The scene has no light of its own, and unlit colours can be compared directly with the ones
    // set in the texture.
    material->lit = false;
    // Face-on at 2.5 units the front face spans 250 pixels around the centre of a 720-high
    // screen; the sprite, as large, sits 400 pixels to the right.
    auto& cube = GameObject::Create("Cube", scene).AddComponent<CubeRenderer>();
    cube.material = material;
    GameObject& spriteObject = GameObject::Create("Sprite", scene);
    // z = -0.5 is the plane of the cube's front face, 2.5 units from the camera at z = -3. At 250
    // pixels per unit there, 1.6 units to the right gives the 400 pixels.
    spriteObject.transform().SetPosition({1.6f, 0, -0.5f});
    auto& sprite = spriteObject.AddComponent<SpriteRenderer>();
    sprite.sprite = Sprite::FromTexture(texture);
    // Two pixels at 2 pixels per unit make the sprite one unit wide, the same as the cube's face,
    // so the two pictures can be compared side by side.
    sprite.sprite->pixelsPerUnit = 2;
    // Interface coordinates are pixels with y growing downwards, so the corners run top-left,
    // top-right, bottom-right, bottom-left.
    UiQuad corner;
    corner.corners[0] = {0, 0};
    corner.corners[1] = {100, 0};
    corner.corners[2] = {100, 50};
    corner.corners[3] = {0, 50};
    corner.color = Color(1, 1, 0, 1);
    Renderer::Current().uiDrawList().Add(corner);
    // Rich text along the bottom, to look at the glyphs.
    TextSettings text;
    text.fontSize = 32;
    // The box spans x from 20 to 1260 and y from 560 to 700, which leaves a 20-pixel margin at the
    // sides and bottom of a 1280 x 720 screen.
    text.origin = {20, 560};
    text.rectSize = {1240, 140};
    text.color = Color(0.9f, 0.9f, 0.9f, 1);
    // The two escaped bytes are the UTF-8 form of one accented letter, so the sample also covers a
    // character outside ASCII.
    const char* sample =
        "Lustrane <b>bold</b> <color=#FF8000>orange</color> <size=150%>big</size> "
        "<size=60%>small</size> caf\xC3\xA9 AVATAR <i>unknown</i> wraps at the edge of its box";
    for (const UiQuad& glyph : TextLayout::Layout(sample, text).quads) {
        Renderer::Current().uiDrawList().Add(glyph);
    }
}

}  // namespace

// Returns 0 on success, 1 if the screenshot could not be written, 2 for a bad command line and 3
// if the window did not open.
int main(int argc, char** argv) {
    int frames = 120;
    std::string screenshot;
    float spin = 0;
    bool bursts = false;
    bool mipmaps = true;
    std::string sceneName = "showcase";
    WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i onto the option's value, so the loop does not read that value as an option. When
        // the value is missing it yields an empty string: --spin then becomes 0, while --window
        // matches no numbers and exits with 2.
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--frames") {
            frames = std::atoi(next());
        } else if (arg == "--screenshot") {
            screenshot = next();
        } else if (arg == "--spin") {
            spin = static_cast<float>(std::atof(next()));
        } else if (arg == "--bursts") {
            bursts = true;
        } else if (arg == "--state") {
            options.stateFile = next();
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--scene") {
            sceneName = next();
        } else if (arg == "--no-mipmaps") {
            mipmaps = false;
        } else if (arg == "--uncapped") {
            // Both limits have to go: with either one left on, the frame rate would show the limit
            // and not the speed of the renderer.
            options.frameRateCap = 0;
            options.vsync = false;
        } else if (arg == "--samples") {
            options.samples = std::atoi(next());
        } else if (arg == "--window") {
            if (std::sscanf(next(), "%dx%d", &options.width, &options.height) != 2) {
                std::fprintf(stderr, "--window needs WxH\n");
                return 2;
            }
            options.sizeGiven = true;
        } else {
            std::fprintf(stderr, "unknown option %s\n", arg.c_str());
            return 2;
        }
    }
    std::string error;
    auto window = GlRenderer::Open(options, error);
    if (window == nullptr) {
        std::fprintf(stderr, "gfx_showcase_probe: %s\n", error.c_str());
        return 3;
    }
    // Must come before the scene is built and before the first frame, since both the orientation
    // scene and the render hook go through Renderer::Current().
    Renderer::SetCurrent(window);
    std::printf("driver=%s\nvsync=%d\ndpi=%.1f\n", window->driverDescription().c_str(),
                window->hasVsync() ? 1 : 0, window->dpi());
    std::printf("window=%.0fx%.0f\ndrawable=%.0fx%.0f\nfullscreen=%d\n", window->windowSize().x,
                window->windowSize().y, window->screenSize().x, window->screenSize().y,
                window->isFullscreen() ? 1 : 0);
    // Nothing in this tool handles input, so the events of each frame are dropped and do not pile
    // up over a long run.
    Engine::AddFrameHook(FramePhase::Input, [] { InputQueue::Clear(); });
    // Drawing happens inside Engine::RunFrame, so the time measured around that call includes it,
    // and the statistics read afterwards belong to the same frame.
    Engine::AddFrameHook(FramePhase::Render, [] { Renderer::Current().RenderFrame(); });
    Scene& scene = SceneManager::CreateScene("Showcase");
    // Any other name, a misspelt one included, opens the showcase.
    if (sceneName == "orientation") {
        BuildOrientationScene(scene);
        spin = 0;
        bursts = false;
    } else {
        BuildShowcaseScene(scene);
        // Set before the first frame runs, so the whole measurement uses the same setting.
        scene.FindObject("Bursts")->GetComponent<ShowcaseBursts>()->atlas->mipmaps = mipmaps;
    }
    // Looked up once, outside the timed loop. The orientation scene creates neither object, so the
    // loop checks both pointers before use.
    GameObject* blockObject = scene.FindObject("Cubes");
    GameObject* burstsObject = scene.FindObject("Bursts");

    std::vector<double> work;
    double cpuStart = ProcessCpuSeconds();
    auto wallStart = std::chrono::steady_clock::now();
    int maxParticles = 0;
    double gameTime = 0;
    double nextBurst = 0;
    int burstCount = 0;
    long long particleFrames = 0;
    for (int frame = 0; frame < frames && !window->quitRequested(); ++frame) {
        // Called before the timer starts, so time spent waiting for the next frame counts in the
        // wall time but not in the frame's work.
        double dt = window->NextFrame();
        auto begin = std::chrono::steady_clock::now();
        if (spin != 0 && blockObject != nullptr) {
            // Scaling by dt keeps the turn independent of the frame rate: 90 degrees per second
            // over a 0.02 s frame is 1.8 degrees.
            blockObject->transform().Rotate(Vector3(0, 1, 0), spin * static_cast<float>(dt),
                                            Space::World);
        }
        // Keep about 200 pieces flying: a new burst of 100 every 0.55 s, each piece living
        // 0.8 to 1.4 s.
        gameTime += dt;
        // The first burst is due at time 0, so it comes in the first frame. The due time advances
        // by a fixed step and not from the current time, so late frames do not add up: a burst
        // fired at 0.56 s is still followed by one due at 1.10 s. At most one burst starts per
        // frame.
        if (bursts && burstsObject != nullptr && gameTime >= nextBurst) {
            nextBurst += 0.55;
            // The x position cycles through -2, -1, 0, 1 and 2, which spreads overlapping bursts
            // across the view.
            burstsObject->GetComponent<ShowcaseBursts>()->Burst(
                {static_cast<float>(burstCount % 5) - 2.0f, 1, -7}, burstCount, 100);
            ++burstCount;
        }
        Engine::RunFrame(dt);
        work.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count());
        // The statistics cover only the latest frame, so the peak and the sum for the mean have to
        // be gathered here.
        maxParticles = std::max(maxParticles, Renderer::Current().lastFrameStats().particles);
        particleFrames += Renderer::Current().lastFrameStats().particles;
    }
    double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    double cpu = ProcessCpuSeconds() - cpuStart;
    // The cubes, draw calls and batches printed below describe the last frame alone, unlike the
    // particle figures, which cover the run.
    const FrameStats& stats = Renderer::Current().lastFrameStats();
    std::printf("frames=%d\nwall_seconds=%.3f\nfps=%.1f\n", frames, wall, frames / wall);
    std::printf("median_frame_work_ms=%.3f\n", Median(work) * 1000);
    // The percentage compares CPU time with wall time: 0.5 s of CPU over a 2 s run is 25. Work
    // spread over several threads can take it above 100.
    std::printf("cpu_ms_per_frame=%.3f\ncpu_percent_of_one_core=%.1f\n", cpu / frames * 1000,
                cpu / wall * 100);
    std::printf("fullscreen_at_end=%d\n", window->isFullscreen() ? 1 : 0);
    std::printf("drawn_frames=%lld\n", static_cast<long long>(window->drawnFrameCount()));
    std::printf("particles_mean=%.0f\n", static_cast<double>(particleFrames) / frames);
    std::printf("cubes=%d\nparticles_max=%d\ndraw_calls=%d\ngl_draw_calls=%d\n", stats.cubes,
                maxParticles, stats.drawCalls, window->lastDrawCalls());
    for (const auto& batch : stats.batches) {
        std::printf("batch=%s:%d\n", batch.material.c_str(), batch.instances);
    }
    int status = 0;
    if (!screenshot.empty()) {
        // Has to happen before the reset below, while the scene and the window still exist.
        status = window->Screenshot(screenshot) ? 0 : 1;
        std::printf("screenshot=%s\n", screenshot.c_str());
    }
    // The engine is reset while the renderer is still current, so objects that reach for it during
    // teardown can find it.
    Engine::ResetAll();
    Renderer::SetCurrent(nullptr);
    return status;
}
