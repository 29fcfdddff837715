#pragma once
// Start-up and shut-down of the game: profile, log file, preferences, clock and the frame loop.

#include <filesystem>
#include <future>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "platform/audio/AudioBackend.h"

class Driver;
class RemoteConfigService;
class FileLogSink;
class ProfileLock;

/// Exit code of a copy started on a profile that another copy of the game is playing on.
inline constexpr int kExitProfileInUse = 4;
/// The smallest window the player can make: every screen stays whole and readable at it.
inline constexpr int kMinimumWindowWidth = 640;
inline constexpr int kMinimumWindowHeight = 480;

/// Owns what a run of the game sets up, and runs its frames.
class Application {
public:
    explicit Application(CommandLineOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Prepares the profile (locked for this run), log, preferences, clock and random seed.
    /// Returns the process exit code to use when start-up fails (a one-line error was
    /// printed), kExitProfileInUse when another copy plays on the profile, or 0 on success.
    int Start();
    /// Runs frames until the frame limit, a quit request or a stop signal; returns the exit code.
    int Run();

    /// The profile folder in use (empty for headless runs without --profile).
    const std::filesystem::path& profileDir() const { return _profileDir; }

private:
    /// Locks the profile folder; false (with the exit code set) when this run must end. A
    /// windowed run on a profile in use goes on, to show the message in its window.
    bool LockProfile(int& exitCode);
    /// Opens the profile's preferences; a file that cannot be opened is reported here.
    void OpenPreferences();
    int RunHeadless();
    int RunWindowed();
    bool StartDriver();
    /// Installs the local play-games service on the service folder of this run.
    bool StartPlayGames();
    void BuildScenes();
    std::shared_ptr<RemoteConfigService> MakeRemoteConfig() const;
    /// Runs the driver and the one-shot screenshot before a frame; false ends the run.
    bool BeforeFrame(int& exitCode);
    void Shutdown();
    /// Installs the sound device opened since Start (waiting for it if it is not ready).
    void InstallDeviceAudio();

    CommandLineOptions _options;
    std::filesystem::path _profileDir;
    std::unique_ptr<ProfileLock> _profileLock;
    /// Set when another copy holds the profile and this windowed run only shows why.
    std::string _profileInUseMessage;
    std::filesystem::path _temporaryServiceDir;
    std::shared_ptr<FileLogSink> _logFile;
    std::unique_ptr<Driver> _driver;
    /// The sound device of a windowed run, opening on a worker while the window opens; taken
    /// (installed) before the scenes are built.
    std::future<std::unique_ptr<AudioBackend>> _deviceAudio;
    bool _screenshotTaken = false;
    bool _started = false;
};
