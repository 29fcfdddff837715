#pragma once
// What the automation driver knows about a running game: starting one, finding where a cube
// can be tapped, reading the score, and a bot that clears a block through real input.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Cube;

namespace GameAutomation {

/// The options of a start, as the options window gives them.
struct StartRequest {
    std::string mode;
    bool sphere = false;
    bool fixed = false;
};

/// Starts a game as a start button does once its options are chosen: copies the options into
/// the mode record, waits 0.25 s and creates the game. Empty on success, else why not.
std::string Start(const StartRequest& request);

/// Resumes the saved game as the main menu's Resume button does. Empty on success, else why
/// not (no saved game, not on the main menu, or a record that was dropped).
std::string Resume();

/// The window point at the centre of the face of cube `index` of the current block that the
/// camera sees best, when a tap there would reach that cube; otherwise none with `error` set.
std::optional<Vector2> CubeTapPoint(int index, std::string& error);

/// The lines of `print WHAT` for the game's own values (state, score, hiscore, cubes,
/// selected, coins, fragments, collection, chest, ad, bonus, config, time, target, progress,
/// saved-game) as key and value, or
/// none for a name it does not know.
std::optional<std::vector<std::pair<std::string, std::string>>> PrintValues(
    const std::string& what);

/// One move of the bot.
struct Move {
    enum class Kind {
        Wait,  // nothing to do this frame
        Tap,   // tap `from`
        Drag,  // drag from `from` to `to`
        Finished,
        Failed,  // `error` says why
    };
    Kind kind = Kind::Wait;
    Vector2 from{0, 0};
    Vector2 to{0, 0};
    std::string error;

    static Move TapAt(Vector2 at) { return {Kind::Tap, at, at, {}}; }
    static Move DragBetween(Vector2 from, Vector2 to) { return {Kind::Drag, from, to, {}}; }
    static Move Done() { return {Kind::Finished, {0, 0}, {0, 0}, {}}; }
    static Move Fail(std::string why) { return {Kind::Failed, {0, 0}, {0, 0}, std::move(why)}; }
};

/// Clears the current game as a player would: closes the instructions, taps visible pairs,
/// turns the block when no pair can be seen. Finished once the game has ended.
class AutoPlayer {
public:
    /// `timeoutSeconds` of game time before it gives up.
    explicit AutoPlayer(double timeoutSeconds);
    /// The next move; called once per frame while the previous move's input has been sent.
    Move Next();

private:
    Move Turn();

    double _timeout;
    std::optional<double> _startedAt;
    int _turns = 0;
    // Deals of a fixed block seen so far, and fresh looks since the last change of the block.
    int _dealsSeen = 0;
    int _fixedRetries = 0;
    int _idleFrames = 0;
    bool _sawGame = false;
    // The second cube of the pair whose first cube was just tapped.
    Ref<Cube> _partner;
    const Cube* _partnerOf = nullptr;
    int _partnerWait = 0;
    // Cubes whose pair could not be completed, skipped until the block changes.
    std::set<const Cube*> _avoid;
    // The memory game: designs seen on cubes that have hidden again.
    std::map<const Cube*, int> _known;
    size_t _cubesSeen = 0;
    // The pair whose second cube was just tapped.
    std::pair<const Cube*, const Cube*> _attempted{nullptr, nullptr};
};

}  // namespace GameAutomation
