// The end-of-game windows say how the game ended: an emptied block, a cube builder's block
// grown whole, a won game and a lost one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EndGameTestSupport.h"
#include "core/GameType.h"
#include "core/PointsGame.h"
#include "platform/canvas/Text.h"
#include "ui/endgame/GameOverChoicesWindow.h"
#include "ui/endgame/PointsGameWonWindow.h"

namespace {

using endgametest::EndGameTest;
using endgametest::State;

struct TitleCase {
    const char* mode;
    const char* title;
};

// TitleFor needs only the game, so these cases build no screens and never start the game they
// create.
class WonTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(WonTitle, NamesHowTheBlockEnded) {
    std::shared_ptr<Game> game = GameType::Load(GetParam().mode)->CreateGameInstance();
    auto points = std::dynamic_pointer_cast<PointsGame>(game);
    ASSERT_TRUE(points);
    EXPECT_EQ(std::string(PointsGameWonWindow::TitleFor(points.get())), GetParam().title);
    // This fixture has no teardown of its own, so each case disposes of the game it made.
    game->Dispose();
}

INSTANTIATE_TEST_SUITE_P(Modes, WonTitle,
                         ::testing::Values(TitleCase{"Standard", "Block Cleared!"},
                                           TitleCase{"MatchIt", "Block Cleared!"},
                                           TitleCase{"PictureSearch", "Block Cleared!"},
                                           TitleCase{"CubeBuilder", "Block Complete!"}),
                         [](const auto& info) { return std::string(info.param.mode); });

class ChoicesTitle : public EndGameTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ChoicesTitle, FollowsTheOutcome) {
    // The window was already built during set-up, before this flag is set, so the title has to be
    // chosen later, when the window is shown.
    Game::LastGameWon = GetParam();
    UIManager::SetState(State::gameOverChoices);
    FramesUntil(State::gameOverChoices);
    ASSERT_TRUE(GameOverChoicesWindow::Instance->titleText);
    EXPECT_EQ(GameOverChoicesWindow::Instance->titleText->text,
              GetParam() ? "Well Done!" : "Game Over");
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ChoicesTitle, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Won" : "Lost"; });

// Covers the step the table above leaves out: the shown window has to find the game in progress by
// itself and write its title. The state is requested directly, with the block still full, so the
// title depends on the kind of game and not on a real win.
TEST_F(EndGameTest, TheWonWindowIsTitledForTheGameThatEnded) {
    StartGame();
    ASSERT_TRUE(PointsGameWonWindow::Instance->titleText);
    UIManager::SetState(State::pointsGameWon);
    FramesUntil(State::pointsGameWon);
    EXPECT_EQ(PointsGameWonWindow::Instance->titleText->text, "Block Cleared!");
}

}  // namespace
