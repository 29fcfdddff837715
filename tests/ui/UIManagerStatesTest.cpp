// The screen-state machine: requests applied once a frame, the history, and state names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"

using namespace screentest;

namespace {

// SetState only records a request, which state() reports; the next Frame() makes it current, which
// GetState() reports. The raised list collects announced states until a test clears it.
class UIManagerStatesTest : public ::testing::Test, public ScreenFixture {};

TEST_F(UIManagerStatesTest, TheFirstFrameShowsTheMainMenuAndAnnouncesIt) {
    EXPECT_EQ(UIManager::GetState(), State::undefined);
    // The main menu is already requested here, but until a frame runs nothing is current, shown or
    // announced.
    EXPECT_EQ(UIManager::state(), State::mainMenu);
    EXPECT_EQ(Shown(), std::vector<std::string>{});

    Frame();

    EXPECT_EQ(UIManager::GetState(), State::mainMenu);
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainMenuUI"});
    EXPECT_EQ(raised, std::vector<State>{State::mainMenu});
    // The first state enters the history as soon as it is current, so a later ResetState has an
    // entry to return to.
    EXPECT_EQ(UIManager::states(), std::vector<State>{State::mainMenu});
    EXPECT_EQ(UIManager::Instance.Get(), SceneManager::FindObjectOfType<UIManager>());
}

// Of two requests in one frame the first leaves no trace. Had gameInProgress been applied too, its
// full screen would have hidden the main menu and the open window, as it does at the end of this
// test.
TEST_F(UIManagerStatesTest, OnlyTheLastRequestOfAFrameBecomesCurrent) {
    Frame();
    UIManager::ShowUI(chooseGame);
    raised.clear();

    // The first play of a mode asks for the game, then for its instructions, in one frame.
    UIManager::SetState(State::gameInProgress);
    UIManager::SetState(State::instructions);
    Frame();

    EXPECT_EQ(UIManager::GetState(), State::instructions);
    EXPECT_EQ(raised, std::vector<State>{State::instructions});
    EXPECT_EQ(Shown(),
              (std::vector<std::string>{"MainMenuUI", "ChooseGameWindow", "InstructionsWindow"}));

    // Closing the instructions while a game exists asks for the game.
    UIManager::HideUI(instructions);
    UIManager::SetState(State::gameInProgress);
    Frame();
    EXPECT_EQ(Shown(), std::vector<std::string>{"GameMenuUI"});
    // The list was not cleared after the first half, so it holds one entry for each of the two
    // frames that changed the state.
    EXPECT_EQ(raised, (std::vector<State>{State::instructions, State::gameInProgress}));
}

// Showing the main menu afresh would hide the window above it. ChooseGameWindow still being shown
// therefore proves that the repeated request was dropped, not just left unannounced.
TEST_F(UIManagerStatesTest, RequestingTheCurrentStateShowsNothingAndRaisesNothing) {
    Frame();
    UIManager::ShowUI(chooseGame);
    raised.clear();

    UIManager::SetState(State::mainMenu);
    Frame();

    EXPECT_EQ(raised, std::vector<State>{});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MainMenuUI", "ChooseGameWindow"}));
    EXPECT_EQ(UIManager::states(), std::vector<State>{State::mainMenu});
}

// ResetState takes the newest entry off the history and requests it. A sole entry is kept instead,
// so the second call still finds the main menu to return to.
TEST_F(UIManagerStatesTest, ResetStateWithOneEntryReturnsToItAndKeepsIt) {
    Frame();
    UIManager::ResetState();
    EXPECT_EQ(UIManager::state(), State::mainMenu);
    EXPECT_EQ(UIManager::states(), std::vector<State>{State::mainMenu});
    UIManager::ResetState();
    EXPECT_EQ(UIManager::states(), std::vector<State>{State::mainMenu});
}

// A change records the state being left, not the one entered. After the loop gameOverChoices is
// current, so the newest history entry is pointsGameWon. The 200 games of three states make 600
// changes, which fill the history up to kHistoryLimit.
TEST_F(UIManagerStatesTest, ALongSessionKeepsOnlyTheLatestHistoryAndStillReturns) {
    Frame();
    // Game after game, as "play again" does: each game passes through three states.
    for (int game = 0; game < 200; ++game) {
        for (State s : {State::gameInProgress, State::pointsGameWon, State::gameOverChoices}) {
            UIManager::SetState(s);
            Frame();
        }
    }
    EXPECT_EQ(UIManager::states().size(), UIManager::kHistoryLimit);
    EXPECT_EQ(UIManager::states().back(), State::pointsGameWon);

    // The compendium opened from the game-over choices still returns there, and back again.
    UIManager::SetState(State::compendium);
    Frame();
    UIManager::ResetState();
    Frame();
    EXPECT_EQ(UIManager::GetState(), State::gameOverChoices);
    UIManager::ResetState();
    Frame();
    EXPECT_EQ(UIManager::GetState(), State::pointsGameWon);
    // Opening the compendium recorded gameOverChoices with the history already full, so its size
    // stayed at the limit. Each of the two returns then took one entry off and recorded nothing,
    // which leaves the limit minus 2.
    EXPECT_EQ(UIManager::states().size(), UIManager::kHistoryLimit - 2);
}

struct ReturnCase {
    const char* name;
    std::vector<State> before;  // states made current, one frame each, after the main menu
    State expected;
    // The entry returned to is no longer in this list, unless it was the only one.
    std::vector<State> historyAfter;
};

class CompendiumReturnTest : public ::testing::TestWithParam<ReturnCase>, public ScreenFixture {};

TEST_P(CompendiumReturnTest, ClosingTheCompendiumReturnsWhereItWasOpened) {
    const ReturnCase& c = GetParam();
    Frame();
    for (State s : c.before) {
        UIManager::SetState(s);
        Frame();
    }
    UIManager::SetState(State::compendium);
    Frame();
    // A return proves something only if the compendium really became current, so the test stops
    // here otherwise.
    ASSERT_EQ(UIManager::GetState(), State::compendium);

    UIManager::ResetState();
    Frame();

    EXPECT_EQ(UIManager::GetState(), c.expected);
    EXPECT_EQ(UIManager::states(), c.historyAfter);
}

// In the second case the open compendium has the history mainMenu, gameInProgress,
// gameOverChoices; the return takes the last off and leaves two. In the first case mainMenu is the
// only entry and stays.
const ReturnCase kReturnCases[] = {
    {"FromTheMainMenu", {}, State::mainMenu, {State::mainMenu}},
    {"FromTheGameOverChoices",
     {State::gameInProgress, State::gameOverChoices},
     State::gameOverChoices,
     {State::mainMenu, State::gameInProgress}},
};

INSTANTIATE_TEST_SUITE_P(Opened, CompendiumReturnTest, ::testing::ValuesIn(kReturnCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScreenlessCase {
    const char* name;
    State state;
};

// For states that have no screen of their own: the change must leave the screens below exactly as
// they were, an open window and its interaction included.
class ScreenlessStateTest : public ::testing::TestWithParam<ScreenlessCase>,
                            public ScreenFixture {};

TEST_P(ScreenlessStateTest, BecomesCurrentAndIsAnnouncedWithoutTouchingTheScreens) {
    Frame();
    UIManager::ShowUI(chooseGame);
    raised.clear();
    // Capturing starts after the set-up, so an entry can only come from the request under test.
    ScopedLogCapture log;

    UIManager::SetState(GetParam().state);
    Frame();

    EXPECT_EQ(UIManager::GetState(), GetParam().state);
    EXPECT_EQ(raised, std::vector<State>{GetParam().state});
    EXPECT_EQ(Shown(), (std::vector<std::string>{"MainMenuUI", "ChooseGameWindow"}));
    EXPECT_TRUE(chooseGame->isInteractable());
    // Having no screen is normal for these states and logs nothing, unlike a state whose screen is
    // missing, which warns.
    EXPECT_EQ(log->Entries().size(), 0u);
}

const ScreenlessCase kScreenlessCases[] = {
    {"BestTime", State::bestTime},
    {"MiniGame", State::miniGame},
};

INSTANTIATE_TEST_SUITE_P(States, ScreenlessStateTest, ::testing::ValuesIn(kScreenlessCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The state gamePaused does expect a screen, but none is bound here, so the manager tries to show
// a null reference. The warning must not stop the change itself: listeners still hear of the
// state, and the main menu stays up.
TEST_F(UIManagerStatesTest, AStateWhoseScreenIsMissingWarnsAndIsStillAnnounced) {
    Frame();
    ScopedLogCapture log;
    UIManager::SetState(State::gamePaused);
    Frame();
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              std::vector<std::string>{"Tried to show a null UI reference"});
    EXPECT_EQ(raised, (std::vector<State>{State::mainMenu, State::gamePaused}));
    EXPECT_EQ(Shown(), std::vector<std::string>{"MainMenuUI"});
}

// The refused binding is logged with the state's number, 8 for bestTime, and leaves the state
// without a screen.
TEST_F(UIManagerStatesTest, AStateWithoutAScreenRefusesABinding) {
    ScopedLogCapture log;
    UIManager::SetStateScreen(State::bestTime, gameMenu);
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{"No screen belongs to the state 8"});
    EXPECT_FALSE(UIManager::StateScreen(State::bestTime));
}

// gameMenu is registered already, so registering it again must neither add a second entry nor move
// it from second place. No frame has run, so even the main menu is still hidden.
TEST_F(UIManagerStatesTest, ScreensRegisterOnceInCreationOrderAndStartHidden) {
    UIManager::RegisterUI(gameMenu);
    std::vector<std::string> names;
    for (const Ref<GameUI>& ui : UIManager::UIsList()) {
        names.push_back(ui->name());
        EXPECT_FALSE(ui->isShown());
        EXPECT_TRUE(ui->canvasGroup);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"MainMenuUI", "GameMenuUI", "ChooseGameWindow",
                                               "InstructionsWindow"}));
}

TEST(UIManagerStateNameTest, EveryStateHasItsNameBothWays) {
    const std::pair<State, const char*> names[] = {
        {State::undefined, "undefined"},
        {State::mainMenu, "mainMenu"},
        {State::gameInProgress, "gameInProgress"},
        {State::pointsGameWon, "pointsGameWon"},
        {State::timedGameWon, "timedGameWon"},
        {State::gameLost, "gameLost"},
        {State::gamePaused, "gamePaused"},
        {State::hiScore, "hiScore"},
        {State::bestTime, "bestTime"},
        {State::treasureChest, "treasureChest"},
        {State::gameOverChoices, "gameOverChoices"},
        {State::compendium, "compendium"},
        {State::instructions, "instructions"},
        {State::miniGame, "miniGame"},
    };
    for (const auto& [state, name] : names) {
        EXPECT_EQ(UIManager::StateName(state), name);
        EXPECT_EQ(UIManager::ParseState(name), state);
    }
    // The numbers matter as well as the names: instructions is 13 and no state in the table is 12,
    // so the numbering has a gap that must not close up.
    EXPECT_EQ(static_cast<int>(State::instructions), 13);
    EXPECT_EQ(UIManager::StateName(static_cast<State>(12)), "");
    // Parsing is case-sensitive: "mainMenu" is a state, "MainMenu" is not.
    EXPECT_EQ(UIManager::ParseState("MainMenu"), std::nullopt);
}

}  // namespace
