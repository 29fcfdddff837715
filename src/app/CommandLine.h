#pragma once
// The game's command-line options and their parser.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

/// Every option the game understands, with its value once parsed.
struct CommandLineOptions {
    bool headless = false;
    /// Headless runs stop after this many frames (0: run until the script or a quit ends it).
    int64_t frames = 0;
    std::string profileDir;
    std::string serviceDir;
    /// Where the remote settings are fetched from (empty: the build's setting).
    std::string configUrl;
    /// The play-games account an interactive sign-in uses (empty: the login name).
    std::string player;
    std::optional<uint64_t> seed;
    /// The wall clock's starting instant, as given (checked by the parser).
    std::string now;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool windowSizeGiven = false;
    bool fullscreen = false;
    std::string script;
    std::string screenshot;
    LogLevel logLevel = LogLevel::Info;
    bool showcase = false;
    bool gallery = false;
    bool help = false;
    bool version = false;
};

/// The outcome of parsing: options, or a one-line error for the player.
struct CommandLineResult {
    CommandLineOptions options;
    std::string error;
    bool ok() const { return error.empty(); }
};

/// Parses argv (without the program name).
CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
/// The text printed by --help.
std::string CommandLineUsage();
