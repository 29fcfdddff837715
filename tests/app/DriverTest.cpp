// The automation driver: commands become frames and input events; bad lines end the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "app/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/InputEvent.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// Plays short scripts through the driver and records what each frame brought. In a loop, the
// driver is asked for the next frame, the input it queued is taken out and noted, and the engine
// then runs one frame of 1/60 s. The tests compare those per-frame lists, the two text streams and
// the exit code. Interface elements come from hooks, so no real screen is needed. The input queue,
// the clock, the preferences and the log are shared by the whole process, so a test that changes
// one can affect the next.
struct ScriptRun {
    std::vector<std::vector<InputEvent::Type>> eventsPerFrame;
    std::vector<Vector2> presses;
    std::string out;
    std::string err;
    int frames = 0;
    int exitCode = 0;
};

// Runs until the driver reports the end of the script or frameLimit frames have passed, whichever
// comes first. The limit keeps a script that does not end from hanging the test. Every run passes
// the same last argument, 1, to the driver, so two runs of one script start alike.
ScriptRun RunScript(const std::string& text, DriverHooks hooks = {}, int frameLimit = 10000) {
    ScriptRun run;
    std::ostringstream out;
    std::ostringstream err;
    Driver driver(std::make_unique<std::istringstream>(text), out, err, std::move(hooks), 1);
    while (run.frames < frameLimit && driver.BeforeFrame()) {
        std::vector<InputEvent::Type> types;
        // Taking the events empties the queue before the engine's frame, so they are recorded here
        // and not acted on by the engine.
        for (const InputEvent& e : InputQueue::TakeAll()) {
            types.push_back(e.type);
            if (e.type == InputEvent::Type::PointerDown) {
                run.presses.push_back(e.position);
            }
        }
        // Frames without input add an empty list too, which keeps the index in eventsPerFrame
        // equal to the frame number.
        run.eventsPerFrame.push_back(types);
        Engine::RunFrame(1.0 / 60);
        ++run.frames;
    }
    run.out = out.str();
    run.err = err.str();
    run.exitCode = driver.exitCode();
    return run;
}

using T = InputEvent::Type;

TEST(DriverTest, FramesAndSecondsRunThatManyFrames) {
    EXPECT_EQ(RunScript("frames 5\n").frames, 5);
    // Half a second at 1/60 s a frame is 30 frames.
    EXPECT_EQ(RunScript("seconds 0.5\n").frames, 30);
    // Comments and blank lines cost no frame, and quit drops the rest: the 9 frames after it are
    // not run.
    EXPECT_EQ(RunScript("# nothing\n\nframes 2 # two\nquit\nframes 9\n").frames, 2);
}

// A pause menu that stops the game's time must not hold a script's waits for ever.
TEST(DriverTest, WaitsEndWhileTheGameTimeIsStopped) {
    Time::SetTimeScale(0);
    const int secondsFrames = RunScript("seconds 0.5\n").frames;
    const ScriptRun waitFor = RunScript("wait-for NoSuchElement 1\n");
    // The time scale is global, so it is put back before any check is made; the results were
    // stored first for that reason.
    Time::SetTimeScale(1);
    EXPECT_EQ(secondsFrames, 30);
    EXPECT_EQ(waitFor.exitCode, 1);
    EXPECT_NE(waitFor.err.find("within 1 s"), std::string::npos) << waitFor.err;
    // One second is 60 frames; two more are allowed for the step in which the timeout is noticed.
    EXPECT_LE(waitFor.frames, 62);
}

TEST(DriverTest, TapPressesAndReleasesOnSeparateFrames) {
    ScriptRun run = RunScript("tap 10 20\n");
    // Stops here if there are too few frames, since the next two lines index the list directly.
    ASSERT_GE(run.eventsPerFrame.size(), 2u);
    EXPECT_EQ(run.eventsPerFrame[0], std::vector<T>{T::PointerDown});
    EXPECT_EQ(run.eventsPerFrame[1], std::vector<T>{T::PointerUp});
}

TEST(DriverTest, DragMovesOncePerFrame) {
    ScriptRun run = RunScript("drag 0 0 100 0 4\n");
    // The count of 4 is the number of moves, not of frames: one press, four moves, one release and
    // an empty closing frame make 7.
    std::vector<std::vector<T>> expected = {{T::PointerDown},
                                            {T::PointerMove},
                                            {T::PointerMove},
                                            {T::PointerMove},
                                            {T::PointerMove},
                                            {T::PointerUp},
                                            {}};
    EXPECT_EQ(run.eventsPerFrame, expected);
}

TEST(DriverTest, PrintsPreferencesAndTheLogTail) {
    PlayerPrefs::SetInt("coins", 120);
    PlayerPrefs::SetString("name", "Ada Lovelace");
    // Has to be the last message logged before the script prints, because "log-tail 1" shows one
    // line only.
    Log::Warning("low fuel");
    ScriptRun run =
        RunScript("print pref coins\nprint pref name\nprint pref missing\nprint log-tail 1\n");
    EXPECT_EQ(run.out,
              "pref.coins=120\npref.name=Ada Lovelace\npref.missing=\nlog=[warning] low fuel\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(DriverTest, PrintsTheResidentMemory) {
    ScriptRun run = RunScript("print memory\n");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It has to stop the test on failure, because the number is cut out behind that prefix.
    ASSERT_EQ(run.out.rfind("memory.resident_kb=", 0), 0u) << run.out;
    // A test process holds at least a megabyte and less than a terabyte.
    const long kb = std::stol(run.out.substr(std::string("memory.resident_kb=").size()));
    EXPECT_GT(kb, 1024);
    EXPECT_LT(kb, 1024L * 1024 * 1024);
}

TEST(DriverTest, ClickFindsTheElementByName) {
    DriverHooks hooks;
    // An empty optional means that no such element is active; the click command turns it into a
    // script error.
    hooks.findElement = [](const std::string& name) -> std::optional<Vector2> {
        return name == "PlayButton" ? std::optional<Vector2>(Vector2{50, 60}) : std::nullopt;
    };
    hooks.listButtons = [] { return std::vector<std::string>{"PlayButton", "QuitButton"}; };
    ScriptRun run = RunScript("print buttons\nclick PlayButton\n", hooks);
    EXPECT_EQ(run.out, "button=PlayButton\nbutton=QuitButton\n");
    // The press comes in frame 0 although a print command stands before the click, so printing
    // takes no frame of its own.
    EXPECT_EQ(run.eventsPerFrame[0], std::vector<T>{T::PointerDown});
}

struct FailCase {
    const char* script;
    const char* error;
};

class DriverFailTest : public ::testing::TestWithParam<FailCase> {};

TEST_P(DriverFailTest, EndsWithExitCodeOneNamingTheLine) {
    ScriptRun run = RunScript(GetParam().script);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, DriverFailTest,
    ::testing::Values(FailCase{"frames 1\nfly away\n", "script line 2: unknown command 'fly'\n"},
                      FailCase{"frames x\n", "script line 1: usage: frames N\n"},
                      FailCase{"tap 1\n", "script line 1: usage: tap X Y\n"},
                      FailCase{"tap nan 5\n", "script line 1: usage: tap X Y\n"},
                      FailCase{"seconds inf\n", "script line 1: usage: seconds S\n"},
                      FailCase{"drag 0 0 1 1 0\n", "script line 1: usage: drag X1 Y1 X2 Y2 N\n"},
                      FailCase{"click Nowhere\n",
                               "script line 1: no active interface element named 'Nowhere'\n"},
                      FailCase{"screenshot a.png\n",
                               "script line 1: screenshot failed: screenshots need a window "
                               "(this run is headless)\n"},
                      FailCase{"print colours\n", "script line 1: unknown print 'colours'\n"},
                      FailCase{"monkey 5 stay\n", "script line 1: usage: monkey N [allow-exit]\n"},
                      FailCase{"monkey -1\n", "script line 1: usage: monkey N [allow-exit]\n"},
                      FailCase{"key tab alt\n", "script line 1: usage: key NAME [ctrl|shift]\n"}));

// Has its own loop because RunScript keeps only the type of an event, while this test needs the
// key and its modifiers. The second, plain key press shows that shift does not stick to later
// keys.
TEST(DriverTest, AKeyWithShiftArrivesShifted) {
    std::ostringstream out;
    std::ostringstream err;
    Driver driver(std::make_unique<std::istringstream>("key tab shift\nkey tab\n"), out, err, {},
                  1);
    std::vector<InputEvent> downs;
    for (int frame = 0; frame < 10 && driver.BeforeFrame(); ++frame) {
        for (const InputEvent& e : InputQueue::TakeAll()) {
            if (e.type == InputEvent::Type::KeyDown) {
                downs.push_back(e);
            }
        }
        Engine::RunFrame(1.0 / 60);
    }
    ASSERT_EQ(downs.size(), 2u) << err.str();
    EXPECT_EQ(downs[0].key, Key::Tab);
    EXPECT_TRUE(downs[0].shift);
    EXPECT_FALSE(downs[0].ctrl);
    EXPECT_FALSE(downs[1].shift);
}

// Long commands make their frames as they run: the longest ones a script can ask for start
// at once and use no memory for the frames still to come.
TEST(DriverTest, TheLongestCommandsRunWithoutQueueingTheirFrames) {
    // 2147483647 is the largest 32-bit int, so a driver that stored these frames up front would
    // run out of time or memory.
    for (const char* script :
         {"frames 2147483647\n", "drag 0 0 100 100 2147483647\n", "monkey 2147483647\n"}) {
        ScriptRun run = RunScript(script, {}, 500);
        EXPECT_EQ(run.frames, 500) << script;
        // The loop stops at 500 frames with the script still running, so the exit code is the one
        // of a run without errors.
        EXPECT_EQ(run.exitCode, 0) << script;
    }
}

TEST(DriverTest, StepsOfConsecutiveCommandsFollowEachOtherFrameByFrame) {
    ScriptRun run = RunScript("frames 2\ntap 5 5\nframes 1\ndrag 0 0 10 0 1\n");
    // By command: 2 empty frames, then press, release and an empty frame for the tap, 1 empty
    // frame, then press, move, release and an empty frame for the drag. That is 2 + 3 + 1 + 4 =
    // 10.
    std::vector<std::vector<T>> expected = {{},
                                            {},
                                            {T::PointerDown},
                                            {T::PointerUp},
                                            {},
                                            {},
                                            {T::PointerDown},
                                            {T::PointerMove},
                                            {T::PointerUp},
                                            {}};
    EXPECT_EQ(run.eventsPerFrame, expected);
}

TEST(DriverTest, MonkeyIsRepeatableForASeed) {
    ScriptRun a = RunScript("monkey 20\n");
    ScriptRun b = RunScript("monkey 20\n");
    // Compares the kinds of events frame by frame, not their positions.
    EXPECT_EQ(a.eventsPerFrame, b.eventsPerFrame);
    EXPECT_GT(a.frames, 40);
}

// A screen whose left half is an Exit button and which has a small Play button on the right.
class MonkeyTest : public ::testing::Test {
protected:
    static constexpr Vector2 kPlayCentre{1000, 600};

    static bool OnExit(Vector2 at) { return at.x < 640; }
    // A square of 40 by 40 around the centre, edges excluded: x from 980 to 1020, well clear of
    // the exit half.
    static bool OnPlay(Vector2 at) {
        return std::abs(at.x - kPlayCentre.x) < 20 && std::abs(at.y - kPlayCentre.y) < 20;
    }

    // Describes the screen in both directions: findElement goes from a name to a point,
    // pressTargetAt from a point to a name. The two have to agree, so the point given for
    // ExitButton, (320, 360), lies inside OnExit. An empty name means that nothing is hit there.
    // exitControls names what the monkey has to keep away from.
    static DriverHooks Screen() {
        DriverHooks hooks;
        hooks.listButtons = [] { return std::vector<std::string>{"ExitButton", "PlayButton"}; };
        hooks.findElement = [](const std::string& name) -> std::optional<Vector2> {
            if (name == "PlayButton") {
                return kPlayCentre;
            }
            if (name == "ExitButton") {
                return Vector2{320, 360};
            }
            return std::nullopt;
        };
        hooks.pressTargetAt = [](Vector2 at) -> std::string {
            return OnExit(at) ? "ExitButton" : OnPlay(at) ? "PlayButton" : "";
        };
        hooks.exitControls = {"ExitButton"};
        return hooks;
    }

    static int Count(const std::vector<Vector2>& presses, bool (*where)(Vector2)) {
        return static_cast<int>(std::count_if(presses.begin(), presses.end(), where));
    }
};

TEST_F(MonkeyTest, NeverPressesAControlThatEndsTheGame) {
    ScriptRun run = RunScript("monkey 400\n", Screen());
    // Without enough presses, the check for zero exits below would pass for a monkey that did
    // nothing.
    ASSERT_GT(run.presses.size(), 300u);
    EXPECT_EQ(Count(run.presses, OnExit), 0);
    // About three taps in eight go to the screen's controls: far more than a random tap
    // would ever land on so small a button.
    EXPECT_GT(Count(run.presses, OnPlay), 80);
    // The rest are spread over the window, outside the controls too.
    EXPECT_GT(static_cast<int>(run.presses.size()) - Count(run.presses, OnPlay), 100);
}

TEST_F(MonkeyTest, AGridOfNumberedControlsDoesNotHideTheWayOut) {
    DriverHooks hooks;
    hooks.listButtons = [] {
        std::vector<std::string> names;
        for (int i = 0; i < 16; ++i) {
            names.push_back("Slot_" + std::to_string(i));
        }
        names.push_back("CloseButton");
        return names;
    };
    hooks.findElement = [](const std::string& name) -> std::optional<Vector2> {
        if (name == "CloseButton") {
            return kPlayCentre;
        }
        // Drops the five characters of "Slot_" and places the slots in a row from x = 100 to x =
        // 400 at y = 100, so none of them counts as a hit on the close button at kPlayCentre.
        return Vector2{100.0f + 20.0f * static_cast<float>(std::stoi(name.substr(5))), 100};
    };
    ScriptRun run = RunScript("monkey 400\n", hooks);
    // The sixteen slots are one choice and the close button the other: about 3 in 16 actions.
    EXPECT_GT(Count(run.presses, OnPlay), 40);
}

// Uses the same screen as the first test, with exitControls still set, so the difference comes
// from the allow-exit word alone.
TEST_F(MonkeyTest, AllowExitPressesEverywhereAsBefore) {
    ScriptRun run = RunScript("monkey 400 allow-exit\n", Screen());
    EXPECT_GT(Count(run.presses, OnExit), 50);
}

}  // namespace
