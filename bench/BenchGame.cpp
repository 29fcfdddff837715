// Sets up the main scene the way the app's start-up does, without a command line or profile.
#include "BenchGame.h"

#include <memory>

#include "app/GameAutomation.h"
#include "app/GameStartup.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "core/GameType.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/canvas/EventSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/gfx/Renderer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/main/MainScene.h"
#include "ui/StringExtensions.h"
#include "ui/UIManager.h"

namespace BenchGame {

void ReserveTweensAsTheApp() {
    GameStartup::ReserveTweens();
}

void StartMainScene() {
    Log::ClearSinks();
    ReserveTweensAsTheApp();
    AudioSystem::Install(std::make_unique<NullAudioBackend>());
    SceneManager::RegisterScene(kMainSceneName, [](Scene& scene) { BuildMainScene(scene); });
    EventSystem::Install();
    Engine::AddFrameHook(FramePhase::Render, [] { Renderer::Current().RenderFrame(); });
    SceneManager::LoadScene(kMainSceneName);
    GameStartup::StartServices();
}

std::string StartGiantPastFlyIn(double frameSeconds) {
    // A first play would open the instructions over the game and pause it.
    PlayerPrefs::SetString(StringExtensions::SplitCamelCase("Giant"), "Played");
    if (std::string error = GameAutomation::Start({"Giant", false, false}); !error.empty()) {
        return error;
    }
    const double flyIn = GameType::Load("Giant")->assembleDuration;
    // The start button's delay, the fly-in, and half a second for the last bounces.
    const double until = Time::unscaledTimeAsDouble() + 0.25 + flyIn + 0.5;
    while (Time::unscaledTimeAsDouble() < until) {
        Engine::RunFrame(frameSeconds);
    }
    const auto& game = Game::current();
    if (!game || !game->gameBlock) {
        return "the Giant game did not start";
    }
    if (UIManager::GetState() != UIManager::State::gameInProgress) {
        return "the Giant game is not in progress (" +
               std::string(UIManager::StateName(UIManager::GetState())) + ")";
    }
    return {};
}

}  // namespace BenchGame
