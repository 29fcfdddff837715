// The in-game menu: which parts a mode shows, and how its clock texts read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PointsGame.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "ui/menu/GameMenuUI.h"
#include "ui/menu/MenuTestSupport.h"

namespace {

// Checks the in-game menu from outside, by starting modes, calling its display methods or raising
// score events, and then reading its parts and texts. Display supplies a mode with chosen clock
// fields for the tests that format times without a running game. The tables pair each input with
// the exact text expected.
class GameMenuUITest : public menutest::MenuTest {
protected:
    static GameMenuUI& Menu() { return *GameMenuUI::Instance; }
    static std::shared_ptr<GameType> Display(bool minutes, bool milliseconds) {
        // Copies the loaded mode, so the flags set below change this object and not the one Load
        // returned.
        auto type = std::make_shared<GameType>(*GameType::Load("LimitedTime"));
        type->showMinutes = minutes;
        type->showMilliseconds = milliseconds;
        return type;
    }
};

TEST_F(GameMenuUITest, AGameShowsThePartsOfItsTimerType) {
    struct Case {
        const char* mode;
        bool points;
        bool clocks;
    };
    // Standard comes back as the last row to show that the points parts return, and the clocks go,
    // after timed modes have been shown.
    const Case cases[] = {{"Standard", true, false},
                          {"LimitedTime", false, true},
                          {"SpeedCube", false, true},
                          {"Standard", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Start(Mode(3, false, c.mode));
        EXPECT_EQ(Menu().pointsGameUIParts.front()->activeSelf(), c.points);
        EXPECT_EQ(Menu().timedGameUIParts.front()->activeSelf(), c.clocks);
        EXPECT_EQ(Menu().speedGameUIParts.front()->activeSelf(), c.clocks);
        // Ends this game before the next row starts its own.
        Game::current()->Dispose();
    }
}

TEST_F(GameMenuUITest, AMissingBestTimeShowsThePlaceholderOfTheModesDisplay) {
    struct Case {
        bool minutes;
        bool milliseconds;
        bool legal;
        const char* text;
    };
    const Case cases[] = {
        {true, true, false, "--:--:---"}, {true, false, false, "--:--"},
        {false, true, false, "--:---"},   {false, false, false, "--"},
        {true, true, true, "01:15:042"},  {false, true, true, "15:042"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // 75042 ms is 1 minute, 15 seconds and 42 ms, so "01:15:042". Without minutes the text is
        // "15:042": the minute is dropped, not turned into 75 seconds. When the time is not legal,
        // its value must not show at all.
        Menu().ShowBestTime(75042, c.legal, Display(c.minutes, c.milliseconds).get());
        EXPECT_EQ(Menu().bestTimeTexts.front()->text, c.text);
    }
}

TEST_F(GameMenuUITest, TheClockHoldsAtTheLimitAndShowsASecondMoreLeft) {
    struct Case {
        int64_t elapsed;
        const char* elapsedText;
        const char* remainingText;
    };
    const Case cases[] = {
        {0, "00:00:000", "00:31:000"},
        {12345, "00:12:345", "00:18:655"},
        {30000, "00:30:000", "00:01:000"},
        {45000, "00:30:000", "00:01:000"},
    };
    auto type = Display(true, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        // Elapsed time is held at the 30000 limit, and the remaining text is the limit minus that
        // plus 1000. For 12345 this is 17655 + 1000 = 18655, or "00:18:655"; for 45000 the clock
        // holds at 30000 and 1000 remains.
        Menu().ShowTimes(c.elapsed, 30000, type.get());
        EXPECT_EQ(Menu().elapsedTimeTexts.front()->text, c.elapsedText);
        EXPECT_EQ(Menu().remainingTimeText->text, c.remainingText);
    }
}

TEST_F(GameMenuUITest, ScoresAreWrittenInPlainDigits) {
    // Raises the events directly, so the menu has to pick the values up as a listener, with no
    // game behind them. The sample values show that a minus sign is kept and that thousands get no
    // separator.
    PointsGame::OnScoreUpdated.Raise(-25);
    PointsGame::OnHiScoreUpdated.Raise(1234567);
    EXPECT_EQ(Menu().scoreText->text, "-25");
    EXPECT_EQ(Menu().hiScoreText->text, "1234567");
}

}  // namespace
