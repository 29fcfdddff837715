#include "app/Application.h"

#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <cstdio>

#include <iostream>

#include "BuildSettings.h"

#include "ads/AdManager.h"
#include "ads/AdPlacement.h"
#include "app/Driver.h"
#include "app/GameStartup.h"
#include "app/ScriptSource.h"
#include "app/StopSignalWake.h"
#include "collection/Analytics.h"
#include "core/GameResume.h"
#include "platform/ads/local/LocalAdNetwork.h"
#include "platform/ads/local/LocalBanner.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/DeviceAudio.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/canvas/EventSystem.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/IdleWait.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuietWork.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/gl/GlRenderer.h"
#include "platform/gfx/gl/SdlUrlOpener.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/input/Input.h"
#include "platform/os/Iso8601.h"
#include "platform/os/ProfileDirectory.h"
#include "platform/os/ProfileLock.h"
#include "platform/os/UrlOpener.h"
#include "platform/os/WallClock.h"
#include "platform/playgames/PlayGames.h"
#include "platform/playgames/local/LocalPlayGames.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/remoteconfig/local/LocalRemoteConfig.h"
#include "scenes/gallery/Gallery.h"
#include "scenes/main/HouseAdverts.h"
#include "scenes/main/MainScene.h"
#include "scenes/main/ProfileInUseScreen.h"
#include "scenes/minigame/MiniGameScene.h"
#include "scenes/showcase/Showcase.h"
#include "scenes/showcase/ShowcaseInterface.h"
#include "services/PlayGamesProjectRecord.h"

namespace {

// The signal that asked the run to stop, or 0.
volatile std::sig_atomic_t stopRequested = 0;
// The longest a stop signal waits for a sleeping frame loop to notice it when nothing can
// wake the loop for it.
constexpr double kStopCheckSeconds = 1.0;

void OnStopSignal(int signal) {
    stopRequested = signal;
    StopSignalWake::Notify();
}

// The exit code of a run ended by a stop signal, as a shell reports a process it ended.
int StoppedExitCode() {
    return 128 + static_cast<int>(stopRequested);
}

}  // namespace

Application::Application(CommandLineOptions options) : _options(std::move(options)) {}

Application::~Application() {
    Shutdown();
}

int Application::Start() {
    Log::SetMinimumLevel(_options.logLevel);
    std::string dataRoots;
    for (const auto& root : Resources::Roots()) {
        dataRoots += (dataRoots.empty() ? "" : ", ") + root.string();
    }
    Log::Info("Resources: reading the game's data from " + dataRoots);

    // Headless runs without an explicit profile leave no trace on disk.
    if (!_options.profileDir.empty()) {
        std::error_code error;
        std::filesystem::create_directories(_options.profileDir, error);
        if (error || !std::filesystem::is_directory(_options.profileDir)) {
            std::fprintf(stderr, "lustrane: cannot use profile folder '%s': %s\n",
                         _options.profileDir.c_str(), error.message().c_str());
            return 2;
        }
        _profileDir = _options.profileDir;
    } else if (!_options.headless) {
        std::string error;
        auto dir = ProfileDirectory::Ensure(ProfileDirectory::kDefaultName, error);
        if (!dir) {
            std::fprintf(stderr, "lustrane: cannot prepare the player profile: %s\n",
                         error.c_str());
            return 2;
        }
        _profileDir = *dir;
    }

    // Before anything in the folder is touched: a second copy leaves the first one's files
    // alone.
    if (int exitCode = 0; !_profileDir.empty() && !LockProfile(exitCode)) {
        return exitCode;
    }
    if (!_profileDir.empty() && _profileInUseMessage.empty()) {
        _logFile = std::make_shared<FileLogSink>((_profileDir / "lustrane.log").string());
        if (_logFile->IsOpen()) {
            Log::AddSink(_logFile);
        }
        OpenPreferences();
        Analytics::SetSink(
            std::make_shared<JsonLinesAnalyticsSink>(_profileDir / "analytics.jsonl"));
    } else {
        PlayerPrefs::SetStore(std::make_shared<PreferenceStore>());
    }

    if (!_options.now.empty()) {
        std::string error;
        if (auto start = Iso8601::Parse(_options.now, error)) {
            // Headless runs move the clock with their fixed frames, so a run repeats exactly.
            if (_options.headless) {
                WallClock::SetFixed(*start);
            } else {
                WallClock::SetOverride(*start);
            }
        }
    }
    Random::InitState(_options.seed.value_or(static_cast<uint64_t>(std::time(nullptr))));
    if (!StartPlayGames()) {
        return 2;
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    // Headless runs make no sound; a desktop run falls back to silence without a sound card.
    // The device opens on a worker meanwhile and is installed once the window is open.
    if (_options.headless) {
        AudioSystem::Install(std::make_unique<NullAudioBackend>());
    } else {
        _deviceAudio = OpenDeviceAudioAsync();
    }
    _started = true;
    if (!_options.script.empty() && !StartDriver()) {
        return 2;
    }
    return 0;
}

bool Application::LockProfile(int& exitCode) {
    ProfileLock::Outcome outcome = ProfileLock::Outcome::Failed;
    std::string error;
    _profileLock = ProfileLock::Acquire(_profileDir, outcome, error);
    if (outcome == ProfileLock::Outcome::InUse) {
        const std::string message =
            "Lustrane is already running on the profile " + _profileDir.string() +
            ". Close the other copy first, or start this one with another --profile folder.";
        std::fprintf(stderr, "lustrane: %s\n", message.c_str());
        exitCode = kExitProfileInUse;
        // A player who started the game from the desktop sees no standard error: a window
        // that shows only this message tells them, and the run still ends with the code.
        if (_options.headless || !_options.script.empty()) {
            return false;
        }
        _profileInUseMessage = message;
        return true;
    }
    if (outcome == ProfileLock::Outcome::Failed) {
        // Rare (a file system without locks): play on, but say that nothing guards the folder.
        std::fprintf(stderr,
                     "lustrane: warning: %s; a second copy on this profile would not be "
                     "noticed\n",
                     error.c_str());
    }
    return true;
}

void Application::OpenPreferences() {
    auto store = std::make_shared<PreferenceStore>((_profileDir / "prefs.db").string());
    if (auto failure = store->UnavailableReason()) {
        // The scene shows this in a window too; standard error is what a headless run has.
        std::fprintf(stderr,
                     "lustrane: cannot open the saved progress %s (%s); this session's progress "
                     "will not be kept\n",
                     store->Path().c_str(), failure->reason.c_str());
    }
    PlayerPrefs::SetStore(std::move(store));
}

bool Application::StartPlayGames() {
    playgames::LocalPlayGames::Options service;
    if (!_options.serviceDir.empty()) {
        service.serviceDir = _options.serviceDir;
    } else if (!_options.headless) {
        std::string error;
        auto profiles = ProfileDirectory::ProfilesRoot(error);
        if (!profiles) {
            std::fprintf(stderr, "lustrane: cannot find the service folder: %s\n", error.c_str());
            return false;
        }
        service.serviceDir = profiles->parent_path() / "service";
    } else {
        // Headless runs without a service folder keep nothing: a fresh one, removed at exit.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "lustrane-service-XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            std::fprintf(stderr, "lustrane: cannot create a temporary service folder\n");
            return false;
        }
        _temporaryServiceDir = buffer.data();
        service.serviceDir = _temporaryServiceDir;
    }
    if (!_profileDir.empty()) {
        service.sessionFile = _profileDir / "play-games-session.json";
    }
    service.playerName = _options.player;
    service.project = Brisko::GPG::LoadPlayGamesProject();
    playgames::PlayGames::Install(std::make_shared<playgames::LocalPlayGames>(std::move(service)));
    return true;
}

bool Application::StartDriver() {
    auto stopAsked = [] { return stopRequested != 0; };
    std::unique_ptr<ScriptSource> script;
    if (_options.script == "-") {
        script = std::make_unique<DescriptorScriptSource>(STDIN_FILENO, false, stopAsked);
    } else {
        std::string error;
        script = DescriptorScriptSource::OpenFile(_options.script, stopAsked, error);
        if (!script) {
            std::fprintf(stderr, "lustrane: cannot read script '%s': %s\n", _options.script.c_str(),
                         error.c_str());
            return false;
        }
    }
    DriverHooks hooks;
    hooks.screenshot = [](const std::string& path, std::string& error) {
        if (std::string(Renderer::Current().backendName()) != "gl") {
            error = "screenshots need a window (this run is headless)";
            return false;
        }
        if (!Renderer::Current().Screenshot(path)) {
            error = "could not write " + path;
            return false;
        }
        return true;
    };
    hooks.findElement = [](const std::string& name) { return UiAutomation::CentreOf(name); };
    hooks.listButtons = [] { return UiAutomation::InteractableNames(); };
    hooks.windowSize = [] { return Renderer::Current().screenSize(); };
    hooks.pressTargetAt = [](Vector2 at) { return UiAutomation::PressTargetAt(at); };
    if (!_options.gallery && !_options.showcase) {
        hooks.exitControls = MainSceneExitControls();
    }
    _driver = std::make_unique<Driver>(std::move(script), std::cout, std::cerr, std::move(hooks),
                                       _options.seed.value_or(0));
    return true;
}

std::shared_ptr<RemoteConfigService> Application::MakeRemoteConfig() const {
    LocalRemoteConfigOptions options;
    options.url = !_options.configUrl.empty() ? _options.configUrl
                                              : std::string(BuildSettings::kRemoteConfigUrl);
    if (!_profileDir.empty()) {
        options.cacheFile = _profileDir / LocalRemoteConfig::kCacheFileName;
    }
    return std::make_shared<LocalRemoteConfig>(std::move(options));
}

void Application::BuildScenes() {
    SceneManager::RegisterScene("Showcase", [](Scene& scene) {
        BuildShowcaseScene(scene);
        BuildShowcaseInterface(scene);
    });
    SceneManager::RegisterScene("Gallery", [](Scene& scene) { BuildGalleryScene(scene); });
    SceneManager::RegisterScene(kMainSceneName, [](Scene& scene) { BuildMainScene(scene); });
    RegisterMiniGameScene();
    EventSystem::Install();
    // The embedded advert network shows the game's own adverts; a service directory may hold a
    // faults.json that changes its timings and failures.
    const ads::AdFaults adFaults =
        _options.serviceDir.empty() ? ads::AdFaults{} : ads::AdFaults::Load(_options.serviceDir);
    AdPlacement::SetNetwork(std::make_shared<LocalAdNetwork>(adFaults, house_adverts::Creatives(),
                                                             _options.seed.value_or(0) + 1));
    // The banner strip shows the same house adverts along the bottom of the window.
    AdManager::SetBanner(std::make_shared<LocalBannerAds>(adFaults, house_adverts::Creatives(),
                                                          _options.seed.value_or(0) + 2));
    GameStartup::ReserveTweens();
    Engine::AddFrameHook(FramePhase::Render, [] { Renderer::Current().RenderFrame(); });
    if (!_profileInUseMessage.empty()) {
        // Only the message: no game and no services, so nothing reaches the profile.
        SceneManager::RegisterScene("ProfileInUse", [this](Scene& scene) {
            BuildProfileInUseScreen(scene, _profileInUseMessage);
        });
        SceneManager::LoadScene("ProfileInUse");
        return;
    }
    if (_options.gallery) {
        SceneManager::LoadScene("Gallery");
    } else if (_options.showcase) {
        SceneManager::LoadScene("Showcase");
    } else {
        SceneManager::LoadScene(kMainSceneName);
    }
    // The class-wide services start once the scene's objects exist, before its first frame.
    GameStartup::StartServices(MakeRemoteConfig());
}

bool Application::BeforeFrame(int& exitCode) {
    if (_driver && !_driver->BeforeFrame()) {
        exitCode = _driver->stopped() ? StoppedExitCode() : _driver->exitCode();
        return false;
    }
    // --screenshot without a script: one picture after the first second, then quit.
    if (!_options.screenshot.empty() && !_screenshotTaken && Time::unscaledTime() >= 1.0f) {
        _screenshotTaken = true;
        if (!Renderer::Current().Screenshot(_options.screenshot)) {
            std::fprintf(stderr, "lustrane: could not write the screenshot %s\n",
                         _options.screenshot.c_str());
            exitCode = 1;
        } else {
            exitCode = 0;
        }
        return false;
    }
    return true;
}

int Application::Run() {
    if (_options.headless) {
        if (!_options.screenshot.empty()) {
            std::fprintf(stderr, "lustrane: --screenshot needs a window (drop --headless)\n");
            return 2;
        }
        Renderer::SetCurrent(
            std::make_shared<NullRenderer>(Vector2(_options.windowWidth, _options.windowHeight)));
        BuildScenes();
        return RunHeadless();
    }
    return RunWindowed();
}

int Application::RunWindowed() {
    WindowOptions window;
    window.width = _options.windowWidth;
    window.height = _options.windowHeight;
    window.sizeGiven = _options.windowSizeGiven;
    // Below this every screen's text gets too small to read and its controls too small to hit.
    window.minimumWidth = kMinimumWindowWidth;
    window.minimumHeight = kMinimumWindowHeight;
    window.fullscreen = _options.fullscreen;
    const bool profileInUse = !_profileInUseMessage.empty();
    if (!_profileDir.empty() && !profileInUse) {
        window.stateFile = (_profileDir / "window.json").string();
    }
    std::string error;
    std::shared_ptr<GlRenderer> gl = GlRenderer::Open(window, error);
    if (!gl) {
        std::fprintf(stderr, "lustrane: %s\n", error.c_str());
        return profileInUse ? kExitProfileInUse : 3;
    }
    Log::Info("Renderer: " + gl->driverDescription());
    Renderer::SetCurrent(gl);
    InstallDeviceAudio();
    UrlOpener::Install(OpenUrlWithSdl);
    BuildScenes();
    const StopSignalWake stopWake([gl] { gl->Wake(); });
    int exitCode = 0;
    IdleWait idle;
    bool outOfSight = false;
    for (int64_t frame = 0; !stopRequested && (_options.frames == 0 || frame < _options.frames);
         ++frame) {
        double seconds = gl->NextFrame();
        if (gl->quitRequested() || Input::quitRequested()) {
            break;
        }
        // Nobody hears a minimised or hidden game: the sound device stops mixing meanwhile.
        if (AudioSystem* audio = AudioSystem::Current(); audio && gl->isHidden() != outOfSight) {
            outOfSight = gl->isHidden();
            audio->backend().SetSuspended(outOfSight);
        }
        if (!BeforeFrame(exitCode)) {
            break;
        }
        Engine::RunFrame(seconds);
        // A script runs frame by frame at the pace it always had; a player's game sleeps
        // while nothing moves.
        if (!_driver) {
            double wait = idle.AfterFrame(gl->pictureHash(), !gl->isHidden(), gl->framePeriod());
            // Nothing moves: the time to upload what a later screen will draw and to prepare
            // what its first frame would make. The next frame then comes at once, so nothing
            // due waits for the preparation and a sleep.
            if (wait > 0 && !gl->isHidden()) {
                const bool uploaded = gl->PreparePending();
                if (QuietWork::RunPending() || uploaded) {
                    wait = 0;
                }
            }
            // A stop signal ends the wait through stopWake; failing that, a long wait is
            // slept in slices that look for it (a slice that ends runs no frame).
            const double longestSlice = stopWake.active() ? wait : kStopCheckSeconds;
            while (wait > 0 && !stopRequested) {
                const double slice = std::min(wait, longestSlice);
                if (gl->WaitForEvents(slice)) {
                    break;
                }
                wait -= slice;
            }
        }
    }
    // A game still under way is kept for the next start, while its scene is still there.
    GameResume::SaveCurrentGame();
    // Scenes go before the window so nothing draws into a closed context.
    SceneManager::Reset();
    Renderer::SetCurrent(nullptr);
    if (profileInUse) {
        return kExitProfileInUse;
    }
    return stopRequested != 0 ? StoppedExitCode() : exitCode;
}

int Application::RunHeadless() {
    for (int64_t frame = 0; !stopRequested && (_options.frames == 0 || frame < _options.frames);
         ++frame) {
        int exitCode = 0;
        if (!BeforeFrame(exitCode)) {
            return exitCode;
        }
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
        if (Input::quitRequested()) {
            break;
        }
        if (WallClock::IsOverridden() && !_options.now.empty()) {
            WallClock::Advance(std::chrono::duration_cast<TickDuration>(
                std::chrono::duration<double>(Engine::kHeadlessFrameSeconds)));
        }
    }
    return stopRequested != 0 ? StoppedExitCode() : 0;
}

void Application::InstallDeviceAudio() {
    if (_deviceAudio.valid()) {
        AudioSystem::Install(_deviceAudio.get());
    }
}

void Application::Shutdown() {
    if (!_started) {
        return;
    }
    _started = false;
    // A run that ended before its window opened still closes the device it was opening.
    if (_deviceAudio.valid()) {
        _deviceAudio.get();
    }
    GameResume::SaveCurrentGame();
    // Destroy the scenes first: their OnDestroy call-backs may still write preferences.
    SceneManager::Reset();
    if (!PlayerPrefs::Save()) {
        Log::Error("Could not save the preferences on exit");
    }
    AudioSystem::Shutdown();
    // Also drops the play-games client, whose worker finishes its queued writes first.
    Engine::ResetAll();
    if (!_temporaryServiceDir.empty()) {
        std::error_code error;
        std::filesystem::remove_all(_temporaryServiceDir, error);
    }
    if (_logFile) {
        Log::RemoveSink(_logFile);
    }
}
