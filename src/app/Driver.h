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

#include "platform/engine/Math.h"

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
};

/// Reads one command per line and turns each into input events and waits, frame by frame.
///
/// Commands: frames N · seconds S · click NAME · tap X Y · drag X1 Y1 X2 Y2 N · monkey N ·
/// start MODE [cube|sphere] [free|fixed] · tap-cube I · autoplay [S] · expect-state NAME ·
/// print pref KEY|log-tail N|buttons|state|score|hiscore|cubes|selected · screenshot PATH ·
/// quit. `#` starts a comment. Output
/// lines are key=value. An unknown or failed command ends the run with exit code 1, naming
/// the line.
class Driver {
public:
    Driver(std::unique_ptr<std::istream> script, std::ostream& out, std::ostream& err,
           DriverHooks hooks, uint64_t seed);
    ~Driver();

    /// Runs the script up to the next frame boundary. False when the run should end now.
    bool BeforeFrame();
    /// The process exit code once BeforeFrame answered false.
    int exitCode() const { return _exitCode; }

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
    void QueueTap(Vector2 at);
    void QueueDrag(Vector2 from, Vector2 to, int frames);
    /// The frames of a tap and of a drag, for callers that run them inside their own step.
    static std::vector<Step> TapSteps(Vector2 at);
    static std::vector<Step> DragSteps(Vector2 from, Vector2 to, int frames);
    bool RunGameCommand(const std::vector<std::string>& words, bool& handled);
    void QueueAutoplay(double seconds);
    void QueueMonkey(int count);
    Vector2 WindowSize() const;

    std::unique_ptr<std::istream> _script;
    std::ostream& _out;
    std::ostream& _err;
    DriverHooks _hooks;
    uint64_t _monkeyState;
    std::deque<Step> _steps;
    int _lineNumber = 0;
    int _exitCode = 0;
    bool _finished = false;
};
