#include "app/Driver.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>
#include <variant>

#include "app/GameAutomation.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "ui/UIManager.h"

namespace {

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

template <class T>
bool Number(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

std::string PrefText(const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return std::to_string(*i);
    }
    if (const float* f = std::get_if<float>(&value)) {
        std::ostringstream text;
        text << *f;
        return text.str();
    }
    return std::get<std::string>(value);
}

}  // namespace

Driver::Driver(std::unique_ptr<std::istream> script, std::ostream& out, std::ostream& err,
               DriverHooks hooks, uint64_t seed)
    : _script(std::move(script)),
      _out(out),
      _err(err),
      _hooks(std::move(hooks)),
      // The monkey has its own generator so that its taps do not shift the game's own draws.
      _monkeyState(seed ^ 0x9E3779B97F4A7C15ull) {}

Driver::~Driver() = default;

Vector2 Driver::WindowSize() const {
    return _hooks.windowSize ? _hooks.windowSize() : Vector2(1280, 720);
}

bool Driver::Fail(const std::string& message) {
    _err << "script line " << _lineNumber << ": " << message << std::endl;
    _exitCode = 1;
    _finished = true;
    return false;
}

bool Driver::BeforeFrame() {
    if (_finished) {
        return false;
    }
    for (;;) {
        // Commands that need no frame (print, ...) run back to back until one needs frames.
        while (_steps.empty()) {
            std::string line;
            if (!std::getline(*_script, line)) {
                _finished = true;
                return false;
            }
            ++_lineNumber;
            if (!RunLine(line)) {
                return false;
            }
        }
        StepResult result = _steps.front()();
        if (result != StepResult::Again) {
            _steps.pop_front();
        }
        if (result != StepResult::Finished) {
            return true;
        }
    }
}

std::vector<Driver::Step> Driver::TapSteps(Vector2 at) {
    std::vector<Step> steps;
    steps.emplace_back([at] {
        Input::InjectPointerDown(at);
        return StepResult::Done;
    });
    steps.emplace_back([at] {
        Input::InjectPointerUp(at);
        return StepResult::Done;
    });
    // Let the release be handled before what follows.
    steps.emplace_back([] { return StepResult::Done; });
    return steps;
}

std::vector<Driver::Step> Driver::DragSteps(Vector2 from, Vector2 to, int frames) {
    frames = std::max(frames, 1);
    std::vector<Step> steps;
    steps.emplace_back([from] {
        Input::InjectPointerDown(from);
        return StepResult::Done;
    });
    for (int i = 1; i <= frames; ++i) {
        Vector2 at = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
        steps.emplace_back([at] {
            Input::InjectPointerMove(at);
            return StepResult::Done;
        });
    }
    steps.emplace_back([to] {
        Input::InjectPointerUp(to);
        return StepResult::Done;
    });
    steps.emplace_back([] { return StepResult::Done; });
    return steps;
}

void Driver::QueueTap(Vector2 at) {
    for (Step& step : TapSteps(at)) {
        _steps.push_back(std::move(step));
    }
}

void Driver::QueueDrag(Vector2 from, Vector2 to, int frames) {
    for (Step& step : DragSteps(from, to, frames)) {
        _steps.push_back(std::move(step));
    }
}

void Driver::QueueAutoplay(double seconds) {
    struct Play {
        GameAutomation::AutoPlayer player;
        std::deque<Step> input;
    };
    auto play = std::make_shared<Play>(Play{GameAutomation::AutoPlayer(seconds), {}});
    _steps.push_back([this, play] {
        if (!play->input.empty()) {
            StepResult result = play->input.front()();
            if (result != StepResult::Again) {
                play->input.pop_front();
            }
            return StepResult::Again;
        }
        GameAutomation::Move move = play->player.Next();
        switch (move.kind) {
            case GameAutomation::Move::Kind::Tap:
                for (Step& step : TapSteps(move.from)) {
                    play->input.push_back(std::move(step));
                }
                break;
            case GameAutomation::Move::Kind::Drag:
                for (Step& step : DragSteps(move.from, move.to, 8)) {
                    play->input.push_back(std::move(step));
                }
                break;
            case GameAutomation::Move::Kind::Finished:
                _out << "autoplay=done" << std::endl;
                return StepResult::Done;
            case GameAutomation::Move::Kind::Failed:
                Fail(move.error);
                return StepResult::Done;
            case GameAutomation::Move::Kind::Wait:
                break;
        }
        return StepResult::Again;
    });
}

bool Driver::RunGameCommand(const std::vector<std::string>& w, bool& handled) {
    handled = true;
    const std::string& command = w[0];
    if (command == "start") {
        GameAutomation::StartRequest request;
        bool ok = w.size() >= 2 && w.size() <= 4;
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
        QueueTap(*at);
        return true;
    }
    if (command == "autoplay") {
        double seconds = 600;
        if (w.size() > 2 || (w.size() == 2 && (!Number(w[1], seconds) || !(seconds > 0)))) {
            return Fail("usage: autoplay [S]");
        }
        QueueAutoplay(seconds);
        return true;
    }
    if (command == "expect-state") {
        if (w.size() != 2) {
            return Fail("usage: expect-state NAME");
        }
        if (!UIManager::ParseState(w[1])) {
            return Fail("expect-state: no state named '" + w[1] + "'");
        }
        std::string actual(UIManager::StateName(UIManager::GetState()));
        if (actual != w[1]) {
            return Fail("expected state " + w[1] + ", found " + actual);
        }
        return true;
    }
    handled = false;
    return true;
}

void Driver::QueueMonkey(int count) {
    auto next = [this] {
        // xorshift64*: small and repeatable.
        _monkeyState ^= _monkeyState >> 12;
        _monkeyState ^= _monkeyState << 25;
        _monkeyState ^= _monkeyState >> 27;
        return _monkeyState * 2685821657736338717ull;
    };
    Vector2 size = WindowSize();
    for (int i = 0; i < count; ++i) {
        uint64_t r = next();
        auto unit = [&] { return static_cast<float>(next() >> 40) / 16777216.0f; };
        Vector2 at{unit() * size.x, unit() * size.y};
        switch (r % 8) {
            case 0: {
                Vector2 to{unit() * size.x, unit() * size.y};
                QueueDrag(at, to, 2 + static_cast<int>(next() % 10));
                break;
            }
            case 1: {
                static constexpr Key keys[] = {Key::Escape, Key::Enter, Key::Space, Key::Left,
                                               Key::Right};
                Key key = keys[next() % std::size(keys)];
                _steps.push_back([key] {
                    Input::InjectKey(key);
                    return StepResult::Done;
                });
                break;
            }
            default:
                QueueTap(at);
        }
    }
}

bool Driver::RunLine(const std::string& raw) {
    std::string line = raw.substr(0, raw.find('#'));
    std::vector<std::string> w = SplitWords(line);
    if (w.empty()) {
        return true;
    }
    const std::string& command = w[0];
    bool handled = false;
    bool ok = RunGameCommand(w, handled);
    if (handled) {
        return ok;
    }
    auto needs = [&](size_t count) { return w.size() == count + 1; };

    if (command == "frames") {
        int n = 0;
        if (!needs(1) || !Number(w[1], n) || n < 0) {
            return Fail("usage: frames N");
        }
        for (int i = 0; i < n; ++i) {
            _steps.push_back([] { return StepResult::Done; });
        }
        return true;
    }
    if (command == "seconds") {
        double s = 0;
        if (!needs(1) || !Number(w[1], s) || !(s >= 0)) {
            return Fail("usage: seconds S");
        }
        // Game seconds: frames run until the game clock has moved on by S.
        std::optional<double> until;
        _steps.push_back([until, s]() mutable {
            if (!until) {
                until = Time::timeAsDouble() + s;
            }
            return Time::timeAsDouble() + Time::kWaitEpsilon >= *until ? StepResult::Finished
                                                                       : StepResult::Again;
        });
        return true;
    }
    if (command == "tap" || command == "drag") {
        bool tap = command == "tap";
        float v[4] = {};
        int frames = 0;
        bool ok = tap ? needs(2) : needs(5);
        for (size_t i = 0; ok && i < (tap ? 2u : 4u); ++i) {
            ok = Number(w[i + 1], v[i]);
        }
        if (ok && !tap) {
            ok = Number(w[5], frames) && frames > 0;
        }
        if (!ok) {
            return Fail(tap ? "usage: tap X Y" : "usage: drag X1 Y1 X2 Y2 N");
        }
        if (tap) {
            QueueTap({v[0], v[1]});
        } else {
            QueueDrag({v[0], v[1]}, {v[2], v[3]}, frames);
        }
        return true;
    }
    if (command == "click") {
        if (!needs(1)) {
            return Fail("usage: click NAME");
        }
        std::optional<Vector2> at = _hooks.findElement ? _hooks.findElement(w[1]) : std::nullopt;
        if (!at) {
            return Fail("no active interface element named '" + w[1] + "'");
        }
        QueueTap(*at);
        return true;
    }
    if (command == "monkey") {
        int n = 0;
        if (!needs(1) || !Number(w[1], n) || n < 0) {
            return Fail("usage: monkey N");
        }
        QueueMonkey(n);
        return true;
    }
    if (command == "screenshot") {
        if (!needs(1)) {
            return Fail("usage: screenshot PATH");
        }
        std::string error = "screenshots need a window (this run is headless)";
        if (!_hooks.screenshot || !_hooks.screenshot(w[1], error)) {
            return Fail("screenshot failed: " + error);
        }
        _out << "screenshot=" << w[1] << std::endl;
        return true;
    }
    if (command == "quit") {
        _finished = true;
        return false;
    }
    if (command == "print" && w.size() >= 2) {
        const std::string& what = w[1];
        if (what == "pref" && needs(2)) {
            std::optional<PrefValue> value = PlayerPrefs::Store()->TryGet(w[2]);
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
        if (what == "buttons" && needs(1)) {
            if (_hooks.listButtons) {
                for (const std::string& name : _hooks.listButtons()) {
                    _out << "button=" << name << std::endl;
                }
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
        return Fail("unknown print '" + line.substr(line.find("print") + 6) + "'");
    }
    return Fail("unknown command '" + command + "'");
}
