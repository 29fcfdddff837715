// The statistics window over the stored counts: the mode arrows, the shape and rotation
// toggles, the lines of a points and a timed mode, and Esc.
#include <gtest/gtest.h>

#include "core/StatisticsRecord.h"
#include "platform/canvas/Text.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/main/StatisticsScreen.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/menu/MenuTestSupport.h"
#include "ui/menu/StatisticsWindow.h"

namespace {

using namespace statistics_screen;

// Writes statistics records straight into the preferences under a key made of mode, shape and
// rotation, then reads the window's text objects by name. Clicking the arrows and toggles changes
// which record is displayed. A record stored while the window is already open needs a refresh
// before its values are read.
class StatisticsWindowTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        BuildStatisticsWindow(SceneManager::CreateScene("Statistics"));
        blocktest::Frames(1);
    }

    // Builds a record of equal wins plus one loss, replacing what the key held. With 2 wins of
    // 1500 that makes 3 games, 2 won and 1 lost.
    static void Store(const std::string& key, int64_t won, std::optional<int64_t> best) {
        StatisticsRecord record;
        for (int64_t i = 0; i < won; ++i) {
            record.Add(StatisticsRecord::Outcome::won, best.value_or(0), best.has_value(), true, 0);
        }
        record.Add(StatisticsRecord::Outcome::lost, 0, false, true, 1);
        PlayerPrefs::SetString(key, record.ToText());
    }

    // A line that cannot be found returns a marker text, so the comparison fails with a readable
    // message instead of following a null pointer.
    std::string Value(int line) {
        Text* text = Find<Text>(kValuePrefix + std::to_string(line) + " Text");
        return text != nullptr ? text->text : "(missing)";
    }
    std::string Caption(int line) {
        Text* text = Find<Text>(kValuePrefix + std::to_string(line) + "Caption Text");
        return text != nullptr ? text->text : "(missing)";
    }
};

TEST_F(StatisticsWindowTest, ShowsEachModeAndVariantFromTheStore) {
    Store("Statistics_Standard_Cube_Free", 2, 1500);
    Store("Statistics_Standard_Sphere_Fixed", 0, std::nullopt);
    Store("Statistics_Giant_Cube_Free", 1, 99);
    ASSERT_TRUE(StatisticsWindow::Instance);
    StatisticsWindow::Instance->Show();
    blocktest::Frames(2);
    ASSERT_TRUE(Shown(StatisticsWindow::Instance));
    EXPECT_EQ(Find<Text>("StatisticsMode Text")->text, "Standard");
    EXPECT_EQ(Caption(0), "Games played");
    EXPECT_EQ(Value(0), "3");
    EXPECT_EQ(Value(1), "2");
    EXPECT_EQ(Value(2), "1");
    EXPECT_EQ(Caption(4), "Best score");
    EXPECT_EQ(Value(4), "1500");
    // Both wins scored 1500 and the loss does not pull the figure down; counting it as zero would
    // give 1000.
    EXPECT_EQ(Value(5), "1500");
    EXPECT_EQ(Value(6), "0");
    EXPECT_EQ(Value(7), "2");
    EXPECT_EQ(Value(8), "1");

    Click(kSphereToggle);
    Click(kFixedToggle);
    EXPECT_EQ(Value(0), "1");
    EXPECT_EQ(Value(4), "-") << "no win yet: no best";

    // The toggles keep their setting across modes, so this looks for the Giant sphere with fixed
    // rotation, not the stored cube record.
    Click(kNextModeButton);
    EXPECT_EQ(Find<Text>("StatisticsMode Text")->text, "Giant");
    EXPECT_EQ(Value(0), "0") << "nothing is stored for that Giant variant";
    Click(kPreviousModeButton);
    // The first press returns to Standard, the second steps back past it to the last mode.
    Click(kPreviousModeButton);
    EXPECT_EQ(Find<Text>("StatisticsMode Text")->text, "Picture Search") << "the arrows wrap";

    EXPECT_TRUE(KeyboardShortcuts::Back());
    blocktest::Frames(2);
    EXPECT_FALSE(Shown(StatisticsWindow::Instance));
}

TEST_F(StatisticsWindowTest, TimedModesShowTimes) {
    StatisticsWindow::Instance->Show();
    // Because the arrows wrap, this reaches the mode from any starting point, provided it is in
    // the cycle.
    while (StatisticsWindow::Instance->shownMode()->assetName != "SpeedCube") {
        Click(kNextModeButton);
    }
    Store("Statistics_SpeedCube_Cube_Free", 1, 65250);
    StatisticsWindow::Instance->Refresh();
    EXPECT_EQ(Caption(4), "Best time");
    // Times are stored in milliseconds: 65250 is 1 minute, 5 seconds and 250 milliseconds.
    EXPECT_EQ(Value(4), "1:05.250");
    EXPECT_EQ(Caption(5), "Average time");
    EXPECT_EQ(StatisticsWindow::TimeText(0), "0:00.000");
    // Minutes are not carried into hours: 3723 seconds is 62 * 60 + 3.
    EXPECT_EQ(StatisticsWindow::TimeText(3723004), "62:03.004");
}

}  // namespace
