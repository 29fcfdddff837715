#pragma once
// The automation driver's play-games commands: signing in and out, and what the service holds.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace PlayGamesAutomation {

using Lines = std::vector<std::pair<std::string, std::string>>;

/// A command whose answer comes from the service a few frames later.
class Operation {
public:
    virtual ~Operation() = default;
    /// True once the answer is in `lines` (or the command failed with `error`).
    virtual bool Done() const = 0;
    Lines lines;
    std::string error;
};

/// Starts an interactive sign-in as the indicator's button does; done once the outcome has
/// been announced ("signed-in" true or false).
std::shared_ptr<Operation> SignIn();
/// Signs out; done once the sign-out has been announced.
std::shared_ptr<Operation> SignOut();

/// Reads the signed-in player's own entry on a board: "leaderboard.alltime", ".rank", and the
/// same for "leaderboard.weekly" (empty values when the player has none).
std::shared_ptr<Operation> PrintLeaderboard(const std::string& leaderboardID);
/// Reads the signed-in player's achievements from the service, one "achievement" line each:
/// identifier, state (hidden, revealed, unlocked) and steps as current/total.
std::shared_ptr<Operation> PrintAchievements();
/// Reads the cloud slot: "cloud" is the stored record as JSON (empty when there is none, with
/// "cloud.message" saying why).
std::shared_ptr<Operation> PrintCloud();

/// The lines of `print signed-in`, `print player` (player.id, player.name) and `print weekly`
/// (weekly.shown, .board, .name, .score: what the main menu's weekly panel shows), or none for
/// a name it does not know.
std::optional<Lines> PrintValues(const std::vector<std::string>& words);

}  // namespace PlayGamesAutomation
