#pragma once
// Faults and latency of the local play-games service, set by tests or by faults.json.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace playgames {

/// How one kind of request misbehaves.
enum class FaultMode {
    None,     // works
    Fail,     // the service answers with an error
    Timeout,  // the service answers with a time-out, `timeoutMs` late
};

/// How sign-in attempts misbehave.
enum class SignInFault {
    None,
    Refuse,   // the player cancels the account chooser; silent attempts find no account
    Fail,     // the service reports an error
    Timeout,  // no answer until `timeoutMs` has passed, then signed out
};

/// Everything that can be injected. The default is a working service with a normal latency.
struct PlayGamesFaults {
    /// Time from a request to its answer.
    int latencyMs = 150;
    /// Extra wait of a request that times out.
    int timeoutMs = 3000;
    SignInFault signIn = SignInFault::None;
    FaultMode open = FaultMode::None;
    FaultMode read = FaultMode::None;
    FaultMode commit = FaultMode::None;
    FaultMode reportScore = FaultMode::None;
    FaultMode loadScores = FaultMode::None;
    FaultMode loadAchievements = FaultMode::None;
    /// Reveal, unlock, increment and set-steps of an achievement.
    FaultMode achievements = FaultMode::None;
    /// Profiles come without their pictures.
    bool noPictures = false;

    /// The "playGames" member of a faults.json text. Unknown members and bad values are
    /// described in `warnings` and left at their defaults; a text that is not a JSON object
    /// gives the defaults with one warning.
    static PlayGamesFaults Parse(std::string_view text, std::vector<std::string>& warnings);
    /// `faults.json` of a service directory; no file means no faults. Warnings are logged.
    static PlayGamesFaults Load(const std::filesystem::path& serviceDir);
};

}  // namespace playgames
