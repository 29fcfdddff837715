/*
 * Runs a script of commands against the game, a frame at a time. BeforeFrame reads lines while the
 * step queue is empty; RunLine either carries a command out at once or queues a Step, a function
 * called once a frame until it ends. Again keeps the step and lets a frame run, Done drops it and
 * lets a frame run, and Finished drops it and goes on within the same frame. Autoplay and the
 * monkey build their input from TapStep and DragStep. Fail ends the whole script, whether a
 * command or a running step calls it.
 */
#include "app/Driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <variant>

#include "ads/AdPlacement.h"
#include "app/ComfortAutomation.h"
#include "app/GameAutomation.h"
#include "app/InputAutomation.h"
#include "app/MiniGameAutomation.h"
#include "app/PlayGamesAutomation.h"
#include "config/RemoteConfigManager.h"
#include "minigame/MiniGameController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/os/ProcessMemory.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "ui/UIManager.h"

namespace {

// No advert of the local network runs longer than this (its faults cap the length).
constexpr double kLongestAdvertSeconds = 620;
// Time the game is given to act on an advert's end (its notice comes a moment after the close).
constexpr double kAdvertNoticeSeconds = 3;

// Splits at runs of white space and knows no quoting, so a single word can never hold a space.
std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// The whole text has to be the number, so "12x" fails. For floating types from_chars also accepts
// "inf" and "nan", which is why commands that need a finite value test for it themselves.
template <class T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A control's name without its trailing number ("CompendiumSlot_12" is a "CompendiumSlot").
std::string KindOf(const std::string& name) {
    // For "CompendiumSlot_12" this finds the underscore at index 14; the step back below moves it
    // to 13, and the first 14 characters are kept.
    size_t end = name.find_last_not_of("0123456789");
    // A name of digits alone has nothing else to go by and is its own kind.
    if (end == std::string::npos) {
        return name;
    }
    // The separator goes only when digits follow it and something stands before it: "Row_" stays
    // whole, and "_12" becomes "_".
    if (end + 1 < name.size() && (name[end] == '_' || name[end] == '-') && end > 0) {
        --end;
    }
    return name.substr(0, end + 1);
}

std::string PrefText(const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        // A stream writes up to six significant digits without padding, so 0.5 prints as "0.5"
        // where std::to_string would give "0.500000".
        std::ostringstream text;
        text << *f;
        return text.str();
    }
    // Only a string is left at this point. A further type added to PrefValue would make std::get
    // throw here until it gets a branch of its own.
    return std::get<std::string>(value);
}

}  // namespace

// The two streams are kept by reference and have to outlive the driver.
Driver::Driver(std::unique_ptr<ScriptSource> script, std::ostream& out, std::ostream& err,
               DriverHooks hooks, uint64_t seed)
    : _script(std::move(script)),
      _out(out),
      _err(err),
      _hooks(std::move(hooks)),
      // The monkey has its own generator so that its taps do not shift the game's own draws.
      _monkeyState(seed ^ 0x9E3779B97F4A7C15ull) {}

// Wraps a plain stream as a script source and hands over to the constructor above.
Driver::Driver(std::unique_ptr<std::istream> script, std::ostream& out, std::ostream& err,
               DriverHooks hooks, uint64_t seed)
    : Driver(std::make_unique<StreamScriptSource>(std::move(script)), out, err, std::move(hooks),
             seed) {}

Driver::~Driver() = default;

// Bounds the monkey's random points; without the hook it falls back on the default window size.
Vector2 Driver::WindowSize() const {
    return _hooks.windowSize ? _hooks.windowSize() : Vector2(1280, 720);
}

// The result is false each time, so a command can end with `return Fail(...)`. A step that fails
// many frames later still reports the right line, because no further line is read while a step is
// queued. Output printed earlier stands.
bool Driver::Fail(const std::string& message) {
    _err << "script line " << _lineNumber << ": " << message << std::endl;
    _exitCode = 1;
    _finished = true;
    return false;
}

// Returns true when a frame is to run and false once the script has ended, which every later call
// repeats. A step that calls Fail and returns Done still gets its one frame before the next call
// answers false.
bool Driver::BeforeFrame() {
    if (_finished) {
        return false;
    }
    for (;;) {
        // Commands that need no frame (print, ...) run back to back until one needs frames.
        while (_steps.empty()) {
            std::string line;
            switch (_script->Next(line)) {
                case ScriptSource::Read::Line:
                    break;
                case ScriptSource::Read::End:
                    _finished = true;
                    return false;
                case ScriptSource::Read::Stopped:
                    _stopped = true;
                    _finished = true;
                    return false;
                case ScriptSource::Read::Failed:
                    // The line that could not be read has not been counted yet, hence the 1 added.
                    _err << "script line " << _lineNumber + 1
                         << ": cannot read the script: " << _script->error() << std::endl;
                    _exitCode = kUnreadableScript;
                    _finished = true;
                    return false;
            }
            // Counted before it runs, and for blank and comment lines too, so that messages match
            // the script's own numbering.
            ++_lineNumber;
            // False means that `quit` or a failure has already set _finished.
            if (!RunLine(line)) {
                return false;
            }
        }
        StepResult result = _steps.front()();
        if (result != StepResult::Again) {
            _steps.pop_front();
        }
        // Only Finished loops on, so the next command starts without a frame in between.
        if (result != StepResult::Finished) {
            return true;
        }
    }
}

// A drag with no moves: press, release, then a frame for the game to handle it, three calls in
// all.
Driver::Step Driver::TapStep(Vector2 at) {
    return DragStep(at, at, 0);
}

// A drag of 2 frames takes five calls: press, move half way, move to the end, release, and a last
// one that returns Done. In general N moves take N + 3 calls.
Driver::Step Driver::DragStep(Vector2 from, Vector2 to, int frames) {
    // Frame 0 presses, frames 1..moves move, then a release and a frame for it to be handled.
    const int moves = std::max(frames, 0);
    // The count lives inside the returned function, so a copy of a step carries its own progress;
    // keep calling the same object.
    int frame = 0;
    return [=]() mutable {
        const int now = frame++;
        if (now == 0) {
            Input::InjectPointerDown(from);
        } else if (now <= moves) {
            // With no moves this branch is never reached, as `now` is at least 1 here, so the
            // division by `moves` never sees zero. The last move lands on `to` itself.
            Input::InjectPointerMove(
                from + (to - from) * (static_cast<float>(now) / static_cast<float>(moves)));
        } else if (now == moves + 1) {
            Input::InjectPointerUp(to);
        } else {
            return StepResult::Done;
        }
        return StepResult::Again;
    };
}

// Asks the AutoPlayer for a move, plays it out as a tap or drag over the following frames, then
// asks again. `seconds` goes to the player, while `stopAfter` is this step's own limit, counted in
// game time from its first call.
Driver::Step Driver::AutoplayStep(double seconds, std::optional<double> stopAfter) {
    struct Play {
        GameAutomation::AutoPlayer player;
        Step input;
        std::optional<double> stopAt;
    };
    auto play = std::make_shared<Play>(Play{GameAutomation::AutoPlayer(seconds), {}, {}});
    return [this, play, stopAfter] {
        // The move decided on one frame sends its input from the next one on.
        if (play->input) {
            // The input's last call also answers Again, since the play itself goes on; the player
            // is asked for its next move a frame later.
            if (play->input() != StepResult::Again) {
                play->input = {};
            }
            return StepResult::Again;
        }
        // Reached only between moves, so a stop never cuts a drag short with the pointer still
        // down.
        if (stopAfter) {
            if (!play->stopAt) {
                play->stopAt = Time::timeAsDouble() + *stopAfter;
            } else if (Time::timeAsDouble() >= *play->stopAt) {
                _out << "autoplay=stopped" << std::endl;
                return StepResult::Done;
            }
        }
        GameAutomation::Move move = play->player.Next();
        switch (move.kind) {
            case GameAutomation::Move::Kind::Tap:
                play->input = TapStep(move.from);
                break;
            case GameAutomation::Move::Kind::Drag:
                // Eight moves make eleven calls, counting the press, the release and the frame
                // after it.
                play->input = DragStep(move.from, move.to, 8);
                break;
            case GameAutomation::Move::Kind::Finished:
                _out << "autoplay=done" << std::endl;
                return StepResult::Done;
            case GameAutomation::Move::Kind::Failed:
                // Fail has already ended the script; Done merely takes the step off the queue.
                Fail(move.error);
                return StepResult::Done;
            case GameAutomation::Move::Kind::Wait:
                break;
        }
        return StepResult::Again;
    };
}

// Asks the Pilot each frame which control to hold and turns changes in its answer into presses and
// releases. Adverts are dealt with first and return early, so the pilot is not asked while one is
// being waited for.
Driver::Step Driver::MiniGameAutoplayStep(double seconds) {
    using Brisko::MiniGame::MiniGameController;
    // `holding` names the control that is pressed now, empty for none, and `at` is the point where
    // it was pressed. The two optional times are set only while an advert, or the moment after it,
    // is being waited for.
    struct Play {
        MiniGameAutomation::Pilot pilot;
        std::string holding;
        Vector2 at{0, 0};
        std::optional<double> advertGiveUpAt;
        std::optional<double> settleUntil;
    };
    auto play = std::make_shared<Play>(
        Play{MiniGameAutomation::Pilot(seconds), {}, {0, 0}, std::nullopt, std::nullopt});
    return [this, play] {
        // An advert on screen (the interstitial of "play again") is answered as skip-ad does:
        // closed through its close control once that shows (or at its end), and the play goes
        // on after it; bounded by the longest advert the network can show.
        if (const auto& network = AdPlacement::network(); network && !network->Showing().empty()) {
            // Set when an advert is first seen and cleared once none is showing, so a later advert
            // gets the full time again. Past the limit the step stops waiting and goes back to
            // asking the pilot.
            if (!play->advertGiveUpAt) {
                play->advertGiveUpAt = Time::unscaledTimeAsDouble() + kLongestAdvertSeconds;
            }
            if (Time::unscaledTimeAsDouble() <= *play->advertGiveUpAt) {
                // Both calls may be refused while the advert still runs; they are simply tried
                // again on the next frame.
                if (!network->CloseShowing(true)) {
                    network->CloseShowing(false);
                }
                // The game hears of the advert's end a moment later: the game over it
                // followed is not the end of the play.
                play->settleUntil = Time::unscaledTimeAsDouble() + kAdvertNoticeSeconds;
                return StepResult::Again;
            }
        } else {
            play->advertGiveUpAt.reset();
        }
        if (play->settleUntil) {
            // Any state other than game over ends the wait early, so a new round is played as soon
            // as it starts.
            if (MiniGameController::currentState == MiniGameController::GameState::gameOver &&
                Time::unscaledTimeAsDouble() < *play->settleUntil) {
                return StepResult::Again;
            }
            play->settleUntil.reset();
        }
        MiniGameAutomation::Decision d = play->pilot.Next();
        // A finished play counts as holding nothing, so the button is released before the step
        // ends and no press is left over for the next command.
        std::string hold = d.done ? std::string() : d.hold;
        // While the answer stays the same nothing is sent, which keeps the finger down.
        if (hold != play->holding) {
            // The bot holds a control button as a finger would: down on it, up when it lets go.
            if (!play->holding.empty()) {
                // Released where it was pressed, even if the control has moved since.
                Input::InjectPointerUp(play->at);
            }
            // Cleared before the new control is looked up: if that one is not found, `holding`
            // stays empty, differs from the wish again on the next frame, and the lookup is
            // repeated.
            play->holding.clear();
            if (!hold.empty() && _hooks.findElement) {
                if (std::optional<Vector2> at = _hooks.findElement(hold)) {
                    play->at = *at;
                    play->holding = hold;
                    Input::InjectPointerDown(play->at);
                }
            }
        }
        if (d.done) {
            _out << "autoplay-minigame=" << d.result << std::endl;
            return StepResult::Done;
        }
        return StepResult::Again;
    };
}

// Handles the commands that act on the game itself. `handled` turns false only when no name
// matches, and RunLine then ignores the result and goes on to its own commands; otherwise the
// result means the same as RunLine's.
bool Driver::RunGameCommand(const std::vector<std::string>& w, bool& handled) {
    handled = true;
    const std::string& command = w[0];
    if (command == "start") {
        GameAutomation::StartRequest request;
        bool ok = w.size() >= 2 && w.size() <= 4;
        // The words after MODE may come in either order, and a repeated choice takes the last one.
        // Without them the request keeps its own defaults.
        for (size_t i = 2; ok && i < w.size(); ++i) {
            if (w[i] == "cube" || w[i] == "sphere") {
                request.sphere = w[i] == "sphere";
            } else if (w[i] == "free" || w[i] == "fixed") {
                request.fixed = w[i] == "fixed";
            } else {
                ok = false;
            }
        }
        if (!ok) {
            return Fail("usage: start MODE [cube|sphere] [free|fixed]");
        }
        request.mode = w[1];
        std::string error = GameAutomation::Start(request);
        if (!error.empty()) {
            return Fail("start: " + error);
        }
        return true;
    }
    if (command == "resume") {
        if (w.size() != 1) {
            return Fail("usage: resume");
        }
        std::string error = GameAutomation::Resume();
        if (!error.empty()) {
            return Fail("resume: " + error);
        }
        return true;
    }
    if (command == "tap-cube") {
        int index = 0;
        if (w.size() != 2 || !Number(w[1], index)) {
            return Fail("usage: tap-cube I");
        }
        std::string error;
        std::optional<Vector2> at = GameAutomation::CubeTapPoint(index, error);
        if (!at) {
            return Fail("tap-cube: " + error);
        }
        // The queue was empty when this line was read, so the press goes in before another frame
        // runs and the point is still current.
        _steps.push_back(TapStep(*at));
        return true;
    }
    if (command == "close-ad" || command == "skip-ad") {
        if (w.size() != 1) {
            return Fail("usage: " + command);
        }
        const auto& network = AdPlacement::network();
        if (!network || network->Showing().empty()) {
            return Fail(command + ": no advert is on screen");
        }
        // close-ad waits for the advert's end, skip-ad for its close control; both are bounded
        // by the longest advert the network can show.
        const bool early = command == "skip-ad";
        // Stays empty until the step's first call, so the time counts from when the waiting
        // starts.
        std::optional<double> giveUpAt;
        _steps.push_back([early, giveUpAt]() mutable {
            if (!giveUpAt) {
                giveUpAt = Time::unscaledTimeAsDouble() + kLongestAdvertSeconds;
            }
            const auto& shown = AdPlacement::network();
            // The advert has gone by itself; no frame is needed before the next command.
            if (!shown || shown->Showing().empty()) {
                return StepResult::Finished;
            }
            // Running out of time ends the step like a close does, without failing the script.
            if (shown->CloseShowing(early) || Time::unscaledTimeAsDouble() > *giveUpAt) {
                return StepResult::Done;
            }
            return StepResult::Again;
        });
        return true;
    }
    if (command == "autoplay") {
        double seconds = 600;
        // Written as !(seconds > 0) because every comparison with NaN is false: this form refuses
        // NaN along with zero and negative values, and isfinite refuses infinity.
        if (w.size() > 2 || (w.size() == 2 && (!Number(w[1], seconds) || !(seconds > 0) ||
                                               !std::isfinite(seconds)))) {
            return Fail("usage: autoplay [S]");
        }
        _steps.push_back(AutoplayStep(seconds));
        return true;
    }
    if (command == "autoplay-for") {
        double seconds = 0;
        if (w.size() != 2 || !Number(w[1], seconds) || !(seconds > 0) || !std::isfinite(seconds)) {
            return Fail("usage: autoplay-for S");
        }
        // The player gets 600 seconds more than the stop time, so `autoplay-for 30` hands it 630
        // and stops at 30 by game time.
        _steps.push_back(AutoplayStep(seconds + 600, seconds));
        return true;
    }
    if (command == "sign-in" || command == "sign-out") {
        if (w.size() != 1) {
            return Fail("usage: " + command);
        }
        // The request is made here, as the line is read; the queued step only waits for its
        // answer.
        QueueOperation(command, command == "sign-in" ? PlayGamesAutomation::SignIn()
                                                     : PlayGamesAutomation::SignOut());
        return true;
    }
    if (command == "start-minigame") {
        if (w.size() != 1) {
            return Fail("usage: start-minigame");
        }
        std::string error = MiniGameAutomation::Start();
        if (!error.empty()) {
            return Fail("start-minigame: " + error);
        }
        return true;
    }
    if (command == "autoplay-minigame") {
        double seconds = 600;
        if (w.size() > 2 || (w.size() == 2 && (!Number(w[1], seconds) || !(seconds > 0) ||
                                               !std::isfinite(seconds)))) {
            return Fail("usage: autoplay-minigame [S]");
        }
        _steps.push_back(MiniGameAutoplayStep(seconds));
        return true;
    }
    if (command == "expect-state") {
        if (w.size() != 2) {
            return Fail("usage: expect-state NAME");
        }
        // A misspelt state gets its own message instead of passing for a mismatch.
        if (!UIManager::ParseState(w[1])) {
            return Fail("expect-state: no state named '" + w[1] + "'");
        }
        // Compared at once with the current state, without waiting for a change still to come.
        std::string actual(UIManager::StateName(UIManager::GetState()));
        if (actual != w[1]) {
            return Fail("expected state " + w[1] + ", found " + actual);
        }
        return true;
    }
    handled = false;
    return true;
}

// The actions depend on how many draws came before, so one draw added or removed anywhere changes
// the rest of a seeded run.
uint64_t Driver::NextMonkeyDraw() {
    // xorshift64*: small and repeatable.
    _monkeyState ^= _monkeyState >> 12;
    _monkeyState ^= _monkeyState << 25;
    _monkeyState ^= _monkeyState >> 27;
    // Only the returned value is multiplied; the state keeps the shifted bits for the next draw.
    return _monkeyState * 2685821657736338717ull;
}

// The shift leaves 24 bits, which a float holds exactly, and 16777216 is 2 to the 24th. The result
// runs from 0 up to but not including 1, so a scaled point stays inside the window.
float Driver::MonkeyUnit() {
    return static_cast<float>(NextMonkeyDraw() >> 40) / 16777216.0f;
}

// Goes by what a press at this point would hit, not by a control's listed position. Without the
// hook or any exit controls it answers false.
bool Driver::LeavesTheGame(Vector2 at) const {
    if (!_hooks.pressTargetAt || _hooks.exitControls.empty()) {
        return false;
    }
    const std::string target = _hooks.pressTargetAt(at);
    return !target.empty() && std::find(_hooks.exitControls.begin(), _hooks.exitControls.end(),
                                        target) != _hooks.exitControls.end();
}

Driver::Step Driver::MonkeyStep(int count, bool allowExit) {
    // One action at a time, each drawn when the previous one has sent its input, so that it
    // sees the screen the earlier actions led to.
    int left = count;
    Step action;
    return [this, left, action, allowExit]() mutable {
        for (;;) {
            if (!action) {
                // With no actions left, the step ends without asking for another frame.
                if (left == 0) {
                    return StepResult::Finished;
                }
                --left;
                action = MonkeyAction(allowExit);
            }
            StepResult result = action();
            if (result == StepResult::Again) {
                return StepResult::Again;
            }
            action = {};
            if (result == StepResult::Done) {
                // While actions remain, Done turns into Again: the frame still runs, but the
                // monkey's step stays at the head of the queue.
                return left == 0 ? StepResult::Done : StepResult::Again;
            }
        }
    };
}

// Waits for an operation that the caller has already started. The step shares ownership of it, so
// it lives at least as long as the wait, and its lines are printed only if it ends without an
// error.
void Driver::QueueOperation(const std::string& name,
                            std::shared_ptr<PlayGamesAutomation::Operation> operation) {
    // A minute of frames: far beyond any latency the service is given.
    constexpr int kFrameLimit = 3600;
    auto frames = std::make_shared<int>(0);
    _steps.push_back([this, name, operation, frames] {
        if (!operation->Done()) {
            // Counts calls, one a frame, not seconds: the 3601st call without an answer fails the
            // script.
            if (++*frames > kFrameLimit) {
                Fail(name + ": no answer from the play-games service");
                return StepResult::Done;
            }
            return StepResult::Again;
        }
        if (!operation->error.empty()) {
            Fail(name + ": " + operation->error);
            return StepResult::Done;
        }
        for (const auto& [key, value] : operation->lines) {
            _out << key << "=" << value << std::endl;
        }
        return StepResult::Done;
    });
}

// Of eight equally likely draws one is a drag, one a key, three a control of the screen and three
// a tap at a random point. A control that cannot be used also becomes a random tap.
Driver::Step Driver::MonkeyAction(bool allowExit) {
    const Vector2 size = WindowSize();
    // The braces matter: they fix the order, x drawn before y. With parentheses the compiler could
    // choose, and a seed might give different points on different builds.
    auto randomPoint = [&] { return Vector2{MonkeyUnit() * size.x, MonkeyUnit() * size.y}; };
    // A point the monkey may press: random, drawn again (a few times) when it would land on
    // a control that ends the application.
    auto allowedPoint = [&]() -> std::optional<Vector2> {
        for (int attempt = 0; attempt < 8; ++attempt) {
            Vector2 at = randomPoint();
            if (allowExit || !LeavesTheGame(at)) {
                return at;
            }
        }
        // Eight refused points in a row give none, and the action then idles for a frame; it still
        // counts as one of the monkey's actions.
        return std::nullopt;
    };
    auto idle = [] { return StepResult::Done; };
    switch (NextMonkeyDraw() % 8) {
        case 0: {
            // Both ends are checked, as the release lands on a control just as the press does.
            std::optional<Vector2> from = allowedPoint();
            std::optional<Vector2> to = allowedPoint();
            if (!from || !to) {
                return idle;
            }
            // Gives 2 to 11 moves.
            return DragStep(*from, *to, 2 + static_cast<int>(NextMonkeyDraw() % 10));
        }
        case 1: {
            static constexpr Key keys[] = {Key::Escape, Key::Enter, Key::Space, Key::Left,
                                           Key::Right};
            Key key = keys[NextMonkeyDraw() % std::size(keys)];
            return [key] {
                Input::InjectKey(key);
                return StepResult::Done;
            };
        }
        case 2:
        case 3:
        case 4: {
            // The controls of the current screen, so that it gets about as far as a player
            // tapping around would, and out of screens with only a few small buttons.
            std::vector<std::string> names =
                _hooks.listButtons ? _hooks.listButtons() : std::vector<std::string>{};
            // Exit controls leave the list before the draw, so they take no share of the choices.
            if (!allowExit) {
                std::erase_if(names, [this](const std::string& name) {
                    return std::find(_hooks.exitControls.begin(), _hooks.exitControls.end(),
                                     name) != _hooks.exitControls.end();
                });
            }
            if (!names.empty() && _hooks.findElement) {
                // Numbered rows of one kind (the compendium's 16 slots) count as one choice,
                // so that a screen's few other controls, its way out among them, are not
                // drowned by its grid.
                std::vector<std::string> kinds;
                // Kinds keep the order in which they are first seen, so the same screen and seed
                // give the same choice. With 16 slots and one back button there are two kinds, and
                // the button comes up one time in two, not one in 17.
                for (const std::string& name : names) {
                    std::string kind = KindOf(name);
                    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
                        kinds.push_back(std::move(kind));
                    }
                }
                const std::string kind = kinds[NextMonkeyDraw() % kinds.size()];
                // The kind came from this very list, so at least one name is left and the
                // remainder below has no zero divisor.
                std::erase_if(names,
                              [&kind](const std::string& name) { return KindOf(name) != kind; });
                const std::string& name = names[NextMonkeyDraw() % names.size()];
                std::optional<Vector2> at = _hooks.findElement(name);
                // Checked again by position, because an exit control may lie over the chosen one
                // at that point. If so, or if the element is not found, a random tap follows.
                if (at && (allowExit || !LeavesTheGame(*at))) {
                    return TapStep(*at);
                }
            }
            [[fallthrough]];
        }
        default: {
            std::optional<Vector2> at = allowedPoint();
            return at ? TapStep(*at) : Step(idle);
        }
    }
}

// Carries out one script line; false means the script is over. Everything from a '#' on is a
// comment, so no argument can hold that character. Each command queues one step at most.
bool Driver::RunLine(const std::string& raw) {
    std::string line = raw.substr(0, raw.find('#'));
    std::vector<std::string> w = SplitWords(line);
    // A blank or comment-only line succeeds, and BeforeFrame reads the next one.
    if (w.empty()) {
        return true;
    }
    const std::string& command = w[0];
    bool handled = false;
    bool ok = RunGameCommand(w, handled);
    if (handled) {
        return ok;
    }
    // Counts the arguments without the command itself: needs(1) is true for two words.
    auto needs = [&](size_t count) { return w.size() == count + 1; };

    if (InputAutomation::Handles(command)) {
        std::string error;
        // The whole line is parsed before any event is sent, so a bad one injects nothing.
        std::optional<InputAutomation::Frames> frames = InputAutomation::Parse(w, error);
        if (!frames) {
            return Fail(error);
        }
        // One list of events a frame; the frame after the last is left for them to be handled.
        size_t next = 0;
        _steps.push_back([frames = std::move(*frames), next]() mutable {
            // A list of three frames therefore takes four calls.
            if (next == frames.size()) {
                return StepResult::Done;
            }
            for (const InputEvent& e : frames[next]) {
                Input::Inject(e);
            }
            ++next;
            return StepResult::Again;
        });
        return true;
    }
    if (command == "frames") {
        int n = 0;
        if (!needs(1) || !Number(w[1], n) || n < 0) {
            return Fail("usage: frames N");
        }
        // `frames 3` answers Again, Again, Done, which makes three frames. `frames 0` queues
        // nothing, and the next command runs at once.
        if (n > 0) {
            int left = n;
            _steps.push_back(
                [left]() mutable { return --left > 0 ? StepResult::Again : StepResult::Done; });
        }
        return true;
    }
    if (command == "seconds") {
        double s = 0;
        if (!needs(1) || !Number(w[1], s) || !(s >= 0) || !std::isfinite(s)) {
            return Fail("usage: seconds S");
        }
        // Frames run until the frames' own clock has moved on by S. It is the unscaled one:
        // a pause that stops the game's time (the mini-game's pause menu) must not hold the
        // script for ever.
        std::optional<double> until;
        _steps.push_back([until, s]() mutable {
            if (!until) {
                until = Time::unscaledTimeAsDouble() + s;
            }
            // The epsilon takes up rounding: many frame times added together can fall just short
            // of S, which would cost an extra frame. Finished then lets the next command start in
            // this same frame.
            return Time::unscaledTimeAsDouble() + Time::kWaitEpsilon >= *until
                       ? StepResult::Finished
                       : StepResult::Again;
        });
        return true;
    }
    if (command == "tap" || command == "drag") {
        bool tap = command == "tap";
        float v[4] = {};
        int frames = 0;
        bool ok = tap ? needs(2) : needs(5);
        // The coordinates need only be finite; points outside the window are passed on as they
        // are.
        for (size_t i = 0; ok && i < (tap ? 2u : 4u); ++i) {
            ok = Number(w[i + 1], v[i]) && std::isfinite(v[i]);
        }
        if (ok && !tap) {
            ok = Number(w[5], frames) && frames > 0;
        }
        if (!ok) {
            return Fail(tap ? "usage: tap X Y" : "usage: drag X1 Y1 X2 Y2 N");
        }
        _steps.push_back(tap ? TapStep({v[0], v[1]})
                             : DragStep({v[0], v[1]}, {v[2], v[3]}, frames));
        return true;
    }
    if (command == "click") {
        if (!needs(1)) {
            return Fail("usage: click NAME");
        }
        // The element has to be there when the line is read; wait-for is the command that waits
        // for one.
        std::optional<Vector2> at = _hooks.findElement ? _hooks.findElement(w[1]) : std::nullopt;
        if (!at) {
            return Fail("no active interface element named '" + w[1] + "'");
        }
        _steps.push_back(TapStep(*at));
        return true;
    }
    if (command == "wait-for") {
        double seconds = 10;
        if (w.size() < 2 || w.size() > 3 ||
            (w.size() == 3 && (!Number(w[2], seconds) || !(seconds > 0)))) {
            return Fail("usage: wait-for NAME [S]");
        }
        const std::string name = w[1];
        auto until = std::make_shared<std::optional<double>>();
        _steps.push_back([this, name, seconds, until] {
            if (!*until) {
                *until = Time::unscaledTimeAsDouble() + seconds;
            }
            // "config" waits for the remote settings' answer, which comes from another thread.
            const bool config = name == "config";
            // Looked for before the time is checked, so an element that turns up on the last frame
            // still counts. Success lets one more frame run. The name "config" is taken, so an
            // element called that cannot be waited for.
            if (config ? RemoteConfigManager::origin().has_value()
                       : _hooks.findElement && _hooks.findElement(name)) {
                return StepResult::Done;
            }
            if (Time::unscaledTimeAsDouble() > **until) {
                const std::string what = config
                                             ? "the remote settings did not answer"
                                             : "no active interface element named '" + name + "'";
                // The message drops fractions: a wait of 2.5 seconds is reported as 2.
                Fail("wait-for: " + what + " within " + std::to_string(static_cast<int>(seconds)) +
                     " s");
                return StepResult::Done;
            }
            return StepResult::Again;
        });
        return true;
    }
    if (command == "monkey") {
        int n = 0;
        const bool allowExit = w.size() == 3 && w[2] == "allow-exit";
        // The order of the tests matters: w[1] is read only once the word count has shown that it
        // exists.
        if ((!needs(1) && !allowExit) || !Number(w[1], n) || n < 0) {
            return Fail("usage: monkey N [allow-exit]");
        }
        if (n > 0) {
            _steps.push_back(MonkeyStep(n, allowExit));
        }
        return true;
    }
    if (command == "screenshot") {
        if (!needs(1)) {
            return Fail("usage: screenshot PATH");
        }
        // Set beforehand for the case without a hook, where nothing else would fill it in.
        std::string error = "screenshots need a window (this run is headless)";
        if (!_hooks.screenshot || !_hooks.screenshot(w[1], error)) {
            return Fail("screenshot failed: " + error);
        }
        _out << "screenshot=" << w[1] << std::endl;
        return true;
    }
    if (command == "quit") {
        // Ends the script without touching the exit code.
        _finished = true;
        return false;
    }
    // The fixed names come first, then each printer in turn until one knows the words. A bare
    // `print` skips all this and is reported as an unknown command.
    if (command == "print" && w.size() >= 2) {
        const std::string& what = w[1];
        if (what == "pref" && needs(2)) {
            std::optional<PrefValue> value = PlayerPrefs::Store()->TryGet(w[2]);
            // A key that is not stored prints an empty value and does not fail, so it looks the
            // same as a stored empty string.
            _out << "pref." << w[2] << "=" << (value ? PrefText(*value) : "") << std::endl;
            return true;
        }
        if (what == "log-tail" && needs(2)) {
            int n = 0;
            if (!Number(w[2], n) || n < 0) {
                return Fail("usage: print log-tail N");
            }
            for (const LogEntry& e : Log::Tail(static_cast<size_t>(n))) {
                _out << "log=[" << LogLevelName(e.level) << "] " << e.message << std::endl;
            }
            return true;
        }
        if (what == "memory" && needs(1)) {
            std::optional<uint64_t> resident = ProcessMemory::ResidentBytes();
            // A figure that cannot be had prints as empty, not as 0. Bytes are divided by 1024 and
            // rounded down.
            _out << "memory.resident_kb=" << (resident ? std::to_string(*resident / 1024) : "")
                 << std::endl;
            std::optional<uint64_t> heap = ProcessMemory::HeapInUseBytes();
            _out << "memory.heap_kb=" << (heap ? std::to_string(*heap / 1024) : "") << std::endl;
            return true;
        }
        if (what == "buttons" && needs(1)) {
            if (_hooks.listButtons) {
                for (const std::string& name : _hooks.listButtons()) {
                    _out << "button=" << name << std::endl;
                }
            }
            return true;
        }
        if (what == "leaderboard" && needs(2)) {
            QueueOperation("print leaderboard", PlayGamesAutomation::PrintLeaderboard(w[2]));
            return true;
        }
        if (what == "achievements" && needs(1)) {
            QueueOperation("print achievements", PlayGamesAutomation::PrintAchievements());
            return true;
        }
        if (what == "cloud" && needs(1)) {
            QueueOperation("print cloud", PlayGamesAutomation::PrintCloud());
            return true;
        }
        std::string comfortError;
        if (auto lines = ComfortAutomation::PrintValues({w.begin() + 1, w.end()}, comfortError)) {
            // The error has to be tested before the lines: for a text that is not shown, the lines
            // are present but empty.
            if (!comfortError.empty()) {
                return Fail(comfortError);
            }
            for (const auto& [key, value] : *lines) {
                _out << key << "=" << value << std::endl;
            }
            return true;
        }
        if (auto lines = PlayGamesAutomation::PrintValues({w.begin() + 1, w.end()})) {
            for (const auto& [key, value] : *lines) {
                _out << key << "=" << value << std::endl;
            }
            return true;
        }
        if (what == "minigame" && needs(1)) {
            auto lines = MiniGameAutomation::Print();
            if (!lines) {
                return Fail("print minigame: the mini-game is not open");
            }
            for (const auto& [key, value] : *lines) {
                _out << key << "=" << value << std::endl;
            }
            return true;
        }
        if (needs(1)) {
            if (auto lines = GameAutomation::PrintValues(what)) {
                for (const auto& [key, value] : *lines) {
                    _out << key << "=" << value << std::endl;
                }
                return true;
            }
        }
        // Skips "print" and the character after it: "print foo" is cut at 6, leaving "foo". At
        // least two words are certain here, so the cut lies within the line.
        return Fail("unknown print '" + line.substr(line.find("print") + 6) + "'");
    }
    return Fail("unknown command '" + command + "'");
}
