#pragma once
// The automation driver: runs script commands between frames (tests, benchmarks, bug reports).

#include <cstdint>
#include <deque>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ScriptSource.h"
#include "platform/engine/Math.h"

namespace PlayGamesAutomation {
class Operation;
}

/// What the driver needs from the rest of the game; empty functions mean "not available here".
struct DriverHooks {
    /// Writes a screenshot; false with `error` set when it cannot.
    std::function<bool(const std::string& path, std::string& error)> screenshot;
    /// The centre, in window pixels, of the first active interface element of that name.
    std::function<std::optional<Vector2>(const std::string& name)> findElement;
    /// The names of every active interactable button, toggle and slider.
    std::function<std::vector<std::string>()> listButtons;
    /// The window's size in pixels.
    std::function<Vector2()> windowSize;
    /// The name of the interface control a press at this window point would reach ("" for
    /// none: the press goes to the scene).
    std::function<std::string(Vector2 at)> pressTargetAt;
    /// Names of the controls that end the application; the monkey keeps away from them.
    std::vector<std::string> exitControls;
};

/// Reads one command per line and turns each into input events and waits, frame by frame.
///
/// Commands: frames N · seconds S · click NAME · tap X Y · drag X1 Y1 X2 Y2 N ·
/// monkey N [allow-exit] ·
/// start MODE [cube|sphere] [free|fixed] · tap-cube I · autoplay [S] · expect-state NAME ·
/// sign-in · sign-out · wait-for NAME [S] · print pref KEY|log-tail N|buttons|memory|state|
/// score|hiscore|cubes|selected|signed-in|player|leaderboard ID|cloud · screenshot PATH ·
/// quit. `#` starts a comment. Output
/// lines are key=value. An unknown or failed command ends the run with exit code 1, naming
/// the line; a script that cannot be read ends it with exit code 2. Long commands (frames,
/// drags, the monkey, the bot) make their frames one at a time as they run, so their length
/// costs no memory.
class Driver {
public:
    /// The exit code of a run whose script could not be read.
    static constexpr int kUnreadableScript = 2;

    Driver(std::unique_ptr<ScriptSource> script, std::ostream& out, std::ostream& err,
           DriverHooks hooks, uint64_t seed);
    /// A script held in a stream (tests).
    Driver(std::unique_ptr<std::istream> script, std::ostream& out, std::ostream& err,
           DriverHooks hooks, uint64_t seed);
    ~Driver();

    /// Runs the script up to the next frame boundary. False when the run should end now.
    bool BeforeFrame();
    /// The process exit code once BeforeFrame answered false.
    int exitCode() const { return _exitCode; }
    /// True when the run ended because a stop was asked for while the script was awaited.
    bool stopped() const { return _stopped; }

private:
    /// What a step did with the frame it was given.
    enum class StepResult {
        Again,     // used this frame and wants the next one too
        Done,      // used this frame and is finished
        Finished,  // was already finished: the frame goes to what comes next
    };
    /// One frame's worth of work.
    using Step = std::function<StepResult()>;

    bool RunLine(const std::string& line);
    bool Fail(const std::string& message);
    /// The frames of a tap: press, release, and one frame for the release to be handled.
    static Step TapStep(Vector2 at);
    /// The frames of a drag: press, `frames` moves, release, and one frame after it.
    static Step DragStep(Vector2 from, Vector2 to, int frames);
    bool RunGameCommand(const std::vector<std::string>& words, bool& handled);
    /// The bot's step; with `stopAfter`, it stops between moves once that many seconds of game
    /// time have passed, the game left as it stands.
    Step AutoplayStep(double seconds, std::optional<double> stopAfter = std::nullopt);
    /// The mini-game bot: holds the control buttons it chooses until game over or `seconds`.
    Step MiniGameAutoplayStep(double seconds);
    Step MonkeyStep(int count, bool allowExit);
    /// One random action of the monkey.
    Step MonkeyAction(bool allowExit);
    uint64_t NextMonkeyDraw();
    float MonkeyUnit();
    /// True when a press at `at` would reach a control that ends the application.
    bool LeavesTheGame(Vector2 at) const;
    /// Waits, frame by frame, for a play-games command's answer, then prints it.
    void QueueOperation(const std::string& name,
                        std::shared_ptr<PlayGamesAutomation::Operation> operation);
    Vector2 WindowSize() const;

    std::unique_ptr<ScriptSource> _script;
    std::ostream& _out;
    std::ostream& _err;
    DriverHooks _hooks;
    uint64_t _monkeyState;
    std::deque<Step> _steps;
    int _lineNumber = 0;
    int _exitCode = 0;
    bool _finished = false;
    bool _stopped = false;
};
