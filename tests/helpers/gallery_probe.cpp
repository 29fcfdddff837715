// Opens the gallery in a window, runs frames and writes a screenshot: a developer tool for
// looking at the content under Xvfb without starting the whole game.
//
//   gallery_probe [--frames N] [--screenshot PATH] [--window WxH] [--click OBJECT]
//
// --click presses the named control halfway through the run (through the real pointer path),
// and the probe reports every sound that played, so a sound button can be checked headless.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/gl/GlRenderer.h"
#include "scenes/gallery/Gallery.h"

int main(int argc, char** argv) {
    int frames = 60;
    std::string screenshot;
    std::string click;
    WindowOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : ""; };
        if (arg == "--frames") {
            frames = std::atoi(next());
        } else if (arg == "--screenshot") {
            screenshot = next();
        } else if (arg == "--click") {
            click = next();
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
        std::fprintf(stderr, "gallery_probe: %s\n", error.c_str());
        return 3;
    }
    Renderer::SetCurrent(window);
    auto backend = std::make_unique<NullAudioBackend>();
    const NullAudioBackend* sounds = backend.get();  // owned by the audio system
    AudioSystem::Install(std::move(backend));
    Engine::AddFrameHook(FramePhase::Render, [] { Renderer::Current().RenderFrame(); });
    BuildGalleryScene(SceneManager::CreateScene("Gallery"));

    int status = 0;
    for (int frame = 0; frame < frames && !window->quitRequested(); ++frame) {
        if (!click.empty() && frame == frames / 2 && !UiAutomation::Click(click, error)) {
            std::fprintf(stderr, "gallery_probe: %s\n", error.c_str());
            status = 1;
        }
        Engine::RunFrame(window->NextFrame());
    }
    for (const auto& play : sounds->plays()) {
        std::printf("played=%s group=%s loop=%d\n", play.clip.c_str(), play.group.c_str(),
                    play.loop ? 1 : 0);
    }
    std::printf("ui_quads=%d\n", Renderer::Current().lastFrameStats().uiQuads);
    if (!screenshot.empty()) {
        status = window->Screenshot(screenshot) ? status : 1;
        std::printf("screenshot=%s\n", screenshot.c_str());
    }
    Engine::ResetAll();
    Renderer::SetCurrent(nullptr);
    return status;
}
