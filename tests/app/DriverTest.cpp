// The automation driver: commands become frames and input events; bad lines end the run.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Driver.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputEvent.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

struct ScriptRun {
    std::vector<std::vector<InputEvent::Type>> eventsPerFrame;
    std::string out;
    std::string err;
    int frames = 0;
    int exitCode = 0;
};

ScriptRun RunScript(const std::string& text, DriverHooks hooks = {}) {
    ScriptRun run;
    std::ostringstream out;
    std::ostringstream err;
    Driver driver(std::make_unique<std::istringstream>(text), out, err, std::move(hooks), 1);
    while (driver.BeforeFrame() && run.frames < 10000) {
        std::vector<InputEvent::Type> types;
        for (const InputEvent& e : InputQueue::TakeAll()) {
            types.push_back(e.type);
        }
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
    EXPECT_EQ(RunScript("seconds 0.5\n").frames, 30);
    EXPECT_EQ(RunScript("# nothing\n\nframes 2 # two\nquit\nframes 9\n").frames, 2);
}

TEST(DriverTest, TapPressesAndReleasesOnSeparateFrames) {
    ScriptRun run = RunScript("tap 10 20\n");
    ASSERT_GE(run.eventsPerFrame.size(), 2u);
    EXPECT_EQ(run.eventsPerFrame[0], std::vector<T>{T::PointerDown});
    EXPECT_EQ(run.eventsPerFrame[1], std::vector<T>{T::PointerUp});
}

TEST(DriverTest, DragMovesOncePerFrame) {
    ScriptRun run = RunScript("drag 0 0 100 0 4\n");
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
    Log::Warning("low fuel");
    ScriptRun run =
        RunScript("print pref coins\nprint pref name\nprint pref missing\nprint log-tail 1\n");
    EXPECT_EQ(run.out,
              "pref.coins=120\npref.name=Ada Lovelace\npref.missing=\nlog=[warning] low fuel\n");
    EXPECT_EQ(run.exitCode, 0);
}

TEST(DriverTest, ClickFindsTheElementByName) {
    DriverHooks hooks;
    hooks.findElement = [](const std::string& name) -> std::optional<Vector2> {
        return name == "PlayButton" ? std::optional<Vector2>(Vector2{50, 60}) : std::nullopt;
    };
    hooks.listButtons = [] { return std::vector<std::string>{"PlayButton", "QuitButton"}; };
    ScriptRun run = RunScript("print buttons\nclick PlayButton\n", hooks);
    EXPECT_EQ(run.out, "button=PlayButton\nbutton=QuitButton\n");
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
                      FailCase{"drag 0 0 1 1 0\n", "script line 1: usage: drag X1 Y1 X2 Y2 N\n"},
                      FailCase{"click Nowhere\n",
                               "script line 1: no active interface element named 'Nowhere'\n"},
                      FailCase{"screenshot a.png\n",
                               "script line 1: screenshot failed: screenshots need a window "
                               "(this run is headless)\n"},
                      FailCase{"print colours\n", "script line 1: unknown print 'colours'\n"}));

TEST(DriverTest, MonkeyIsRepeatableForASeed) {
    ScriptRun a = RunScript("monkey 20\n");
    ScriptRun b = RunScript("monkey 20\n");
    EXPECT_EQ(a.eventsPerFrame, b.eventsPerFrame);
    EXPECT_GT(a.frames, 40);
}

}  // namespace
