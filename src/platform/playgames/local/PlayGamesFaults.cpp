/*
 * Reads fault settings from JSON text and turns them into a PlayGamesFaults value. Load fetches
 * the text of faults.json, passes it to Parse and logs the warnings that come back. Parse starts
 * from the defaults and overwrites one field at a time, so a bad value costs only its own setting
 * and the rest still apply. Neither function reports failure to its caller: a missing file or
 * unusable text simply yields the defaults.
 */
#include "platform/playgames/local/PlayGamesFaults.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/engine/Log.h"

namespace playgames {

namespace {

using Json = nlohmann::json;

// The other local services keep their own members of the same file.
constexpr std::string_view kKnownSections[] = {"playGames", "ads", "remoteConfig"};

// The match is exact and case-sensitive, and "ok" means the same as "none". An unknown name gives
// nullopt rather than None, so the caller can tell a typing error from a deliberate "none" and
// warn about it.
std::optional<FaultMode> ModeNamed(const std::string& name) {
    if (name == "none" || name == "ok") {
        return FaultMode::None;
    }
    if (name == "fail") {
        return FaultMode::Fail;
    }
    if (name == "timeout") {
        return FaultMode::Timeout;
    }
    return std::nullopt;
}

// Separate from ModeNamed because sign-in knows one more outcome, "refuse", which is not accepted
// for the other requests.
std::optional<SignInFault> SignInNamed(const std::string& name) {
    if (name == "none" || name == "ok") {
        return SignInFault::None;
    }
    if (name == "refuse") {
        return SignInFault::Refuse;
    }
    if (name == "fail") {
        return SignInFault::Fail;
    }
    if (name == "timeout") {
        return SignInFault::Timeout;
    }
    return std::nullopt;
}

}  // namespace

PlayGamesFaults PlayGamesFaults::Parse(std::string_view text, std::vector<std::string>& warnings) {
    PlayGamesFaults faults;
    // The last two arguments turn exceptions off and let the text contain comments. A syntax error
    // therefore shows up as a discarded value, which the next check must catch before the value is
    // used.
    const Json json = Json::parse(text, nullptr, false, true);
    if (json.is_discarded() || !json.is_object()) {
        warnings.push_back("faults.json is not a JSON object; no faults are injected");
        return faults;
    }
    // This pass only warns about misspelt top-level members. The sections of other services are
    // accepted by name, and their contents are not looked at.
    for (const auto& [key, value] : json.items()) {
        bool known = false;
        for (std::string_view section : kKnownSections) {
            known = known || key == section;
        }
        if (!known) {
            warnings.push_back("faults.json: unknown member \"" + key + "\"");
        }
    }
    auto section = json.find("playGames");
    if (section == json.end()) {
        return faults;
    }
    if (!section->is_object()) {
        warnings.push_back("faults.json: \"playGames\" is not an object");
        return faults;
    }
    // The type test must come first, because get would throw on a string or an object. A number
    // written with a fraction, such as 150.0, is refused as well. The upper limit also guarantees
    // that the value fits an int.
    auto readMs = [&](const std::string& key, const Json& value, int& out) {
        if (!value.is_number_integer() || value.get<int64_t>() < 0 ||
            value.get<int64_t>() > 600000) {
            warnings.push_back("faults.json: playGames." + key +
                               " must be a whole number of milliseconds from 0 to 600000");
            return;
        }
        out = value.get<int>();
    };
    // A value that is not a string and a string with an unknown name end in the same warning, and
    // `out` then keeps what it had.
    auto readMode = [&](const std::string& key, const Json& value, FaultMode& out) {
        auto mode = value.is_string() ? ModeNamed(value.get<std::string>()) : std::nullopt;
        if (!mode) {
            warnings.push_back("faults.json: playGames." + key +
                               " must be \"none\", \"fail\" or \"timeout\"");
            return;
        }
        out = *mode;
    };
    for (const auto& [key, value] : section->items()) {
        if (key == "latencyMs") {
            readMs(key, value, faults.latencyMs);
        } else if (key == "timeoutMs") {
            readMs(key, value, faults.timeoutMs);
        } else if (key == "signIn") {
            auto mode = value.is_string() ? SignInNamed(value.get<std::string>()) : std::nullopt;
            if (mode) {
                faults.signIn = *mode;
            } else {
                warnings.push_back(
                    "faults.json: playGames.signIn must be \"none\", \"refuse\", \"fail\" or "
                    "\"timeout\"");
            }
        } else if (key == "open") {
            readMode(key, value, faults.open);
        } else if (key == "read") {
            readMode(key, value, faults.read);
        } else if (key == "commit") {
            readMode(key, value, faults.commit);
        } else if (key == "reportScore") {
            readMode(key, value, faults.reportScore);
        } else if (key == "loadScores") {
            readMode(key, value, faults.loadScores);
        } else if (key == "loadAchievements") {
            readMode(key, value, faults.loadAchievements);
        } else if (key == "achievements") {
            readMode(key, value, faults.achievements);
        } else if (key == "noPictures") {
            if (value.is_boolean()) {
                faults.noPictures = value.get<bool>();
            } else {
                warnings.push_back("faults.json: playGames.noPictures must be true or false");
            }
        } else {
            warnings.push_back("faults.json: unknown member \"playGames." + key + "\"");
        }
    }
    return faults;
}

PlayGamesFaults PlayGamesFaults::Load(const std::filesystem::path& serviceDir) {
    const std::filesystem::path path = serviceDir / "faults.json";
    // With an error code, exists returns false instead of throwing, so a path that cannot be
    // examined is treated like a missing file.
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // An empty file passes this check and reaches Parse as empty text, which yields the warning
    // that it is not a JSON object.
    if (!file && !file.eof()) {
        Log::Warning("Play games: cannot read " + path.string() + "; no faults are injected");
        return {};
    }
    std::vector<std::string> warnings;
    PlayGamesFaults faults = Parse(text.str(), warnings);
    for (const std::string& warning : warnings) {
        Log::Warning("Play games: " + warning);
    }
    // Leaves a trace in the log whenever behaviour differs from a normal service. A changed
    // timeoutMs does not count by itself, since it matters only to requests that time out. A new
    // fault field has to be added here too, or it will be injected without this message.
    if (faults.signIn != SignInFault::None || faults.open != FaultMode::None ||
        faults.read != FaultMode::None || faults.commit != FaultMode::None ||
        faults.reportScore != FaultMode::None || faults.loadScores != FaultMode::None ||
        faults.loadAchievements != FaultMode::None || faults.achievements != FaultMode::None ||
        faults.noPictures || faults.latencyMs != PlayGamesFaults{}.latencyMs) {
        Log::Info("Play games: faults injected from " + path.string());
    }
    return faults;
}

}  // namespace playgames
