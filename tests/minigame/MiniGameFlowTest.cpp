// The mini-game's state machine through a real scene: countdown, fly-in, losing lives, the
// game-over reward, continue, play again and leaving.
#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "audio/SoundManager.h"
#include "collection/Bank.h"
#include "minigame/GameOverMenu.h"
#include "minigame/GetReadyMenu.h"
#include "minigame/MiniGameSettings.h"
#include "minigame/MiniGameTestScene.h"
#include "platform/ads/local/LocalBanner.h"
#include "platform/audio/AudioSource.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/Text.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/prefs/PlayerPrefs.h"
#include "ui/CoroutineHost.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/MessageDialogWindow.h"
#include "ui/UIManager.h"

namespace {

using namespace minigame_test;
using State = MiniGameController::GameState;

Ship& TheShip() {
    return *Ship::Instance;
}

void KillShip() {
    Damager& hit = *SceneManager::Find("Ground")->GetComponent<Damager>();
    hit.damage = 1000;
    TheShip().HandleDamage(hit);
    hit.damage = 0;
}

class MiniGameFlowTest : public ::testing::Test {
protected:
    void SetUp() override { EnterMiniGame(); }
};

TEST_F(MiniGameFlowTest, CountdownThenFlyInThenPlay) {
    EXPECT_EQ(UIManager::state(), UIManager::State::miniGame);
    Frames(1);
    EXPECT_EQ(MiniGameController::currentState, State::getReady);
    // A 2-second pause and five counts of a second: the ship is sent at about 7 s.
    Seconds(6.8);
    EXPECT_EQ(MiniGameController::currentState, State::getReady);
    ASSERT_TRUE(RunUntil(State::spawnShip, 0.5));
    EXPECT_TRUE(TheShip().runtimeSettings.isDead());  // nothing collides during the fly-in
    ASSERT_TRUE(RunUntil(State::playing, 2.5));
    EXPECT_EQ(TheShip().runtimeSettings.GetHealth(), 100);
    EXPECT_EQ(TheShip().runtimeSettings.lives, 3);
    EXPECT_NEAR(TheShip().transform().position().y,
                SceneContentsHolder::bottom + TheShip().halfShipHeight() +
                    SceneContentsHolder::ScaledYPos(40),
                1);
}

TEST_F(MiniGameFlowTest, LosingEveryLifeEndsInGameOverWithTheEarlyReward) {
    ASSERT_TRUE(RunUntil(State::playing, 12));
    const int coins = Bank::coinsAmount();
    for (int life = 3; life > 0; --life) {
        KillShip();
        EXPECT_EQ(MiniGameController::currentState, State::shipDead);
        EXPECT_EQ(TheShip().runtimeSettings.lives, life - 1);
        if (life > 1) {
            ASSERT_TRUE(RunUntil(State::spawnShip, 2));
            // Later fly-ins wait 2 s before the 2-second descent.
            ASSERT_TRUE(RunUntil(State::playing, 4.5));
        }
    }
    ASSERT_TRUE(RunUntil(State::gameOver, 2));
    // Well under 5 % of the 600-second clock: 5 coins, no fragments.
    EXPECT_EQ(Bank::coinsAmount(), coins + 5);
    // The game-over menu's time does not move the clock.
    const float played = MiniGameController::NormalisedTimePlayed();
    Seconds(30);
    EXPECT_FLOAT_EQ(MiniGameController::NormalisedTimePlayed(), played);
}

TEST_F(MiniGameFlowTest, TheHudLabelsFollowTheLivesAndTheScore) {
    GameObject& livesObject = GameObject::Create("Lives");
    Text& livesText = livesObject.AddComponent<Text>();
    livesObject.AddComponent<LivesUI>().scoreText = &livesText;
    GameObject& scoreObject = GameObject::Create("Score");
    Text& scoreText = scoreObject.AddComponent<Text>();
    scoreObject.AddComponent<ScoreUI>().scoreText = &scoreText;
    ASSERT_TRUE(RunUntil(State::playing, 12));
    KillShip();
    EXPECT_EQ(livesText.text, "Lives:2");
    ShipSettings::ScoreChanged.Raise(12.5f);
    EXPECT_EQ(scoreText.text, "Score:12.5");
    ShipSettings::ScoreChanged.Raise(40.0f);
    EXPECT_EQ(scoreText.text, "Score:40");
}

TEST_F(MiniGameFlowTest, PlayAgainStartsAFreshRunAndClock) {
    ASSERT_TRUE(RunUntil(State::playing, 12));
    TheShip().runtimeSettings.ChangeScore(120);
    for (int life = 0; life < 3; ++life) {
        KillShip();
        RunUntil(life < 2 ? State::playing : State::gameOver, 8);
    }
    ASSERT_EQ(MiniGameController::currentState, State::gameOver);
    auto* menu = SceneManager::FindObjectOfType<GameOverMenu>(true);
    ASSERT_NE(menu, nullptr);
    menu->PlayAgain();
    Frames(2);
    EXPECT_EQ(MiniGameController::currentState, State::getReady);
    EXPECT_EQ(TheShip().runtimeSettings.lives, 3);
    EXPECT_EQ(TheShip().runtimeSettings.score, 0);
    EXPECT_LT(MiniGameController::NormalisedTimePlayed(), 0.001f);
}

// Loses every life of a run that reached `peak` and ended `drop` below it.
void PlayARunTo(float peak, float drop) {
    ASSERT_TRUE(RunUntil(State::playing, 12));
    TheShip().runtimeSettings.ChangeScore(peak);
    TheShip().runtimeSettings.ChangeScore(-drop);
    for (int life = 0; life < 3; ++life) {
        KillShip();
        RunUntil(life < 2 ? State::playing : State::gameOver, 8);
    }
    ASSERT_EQ(MiniGameController::currentState, State::gameOver);
}

TEST_F(MiniGameFlowTest, TheHighScoreIsTheBestFinalScoreAndOutlastsPlayAgainAndTheVisit) {
    const std::string& key = MiniGameSettings::Instance().leaderboardID;
    ASSERT_FALSE(key.empty());
    // A run that peaked at 295 and was hit back to 285 ends with 285: that is the record.
    PlayARunTo(295, 10);
    EXPECT_EQ(TheShip().runtimeSettings.hiScore, 285);
    EXPECT_EQ(PlayerPrefs::GetFloat(key, 0), 285);
    auto* menu = SceneManager::FindObjectOfType<GameOverMenu>(true);
    ASSERT_NE(menu, nullptr);
    menu->PlayAgain();
    Frames(2);
    ASSERT_EQ(MiniGameController::currentState, State::getReady);
    EXPECT_EQ(TheShip().runtimeSettings.score, 0);
    EXPECT_EQ(TheShip().runtimeSettings.hiScore, 285);
    // A worse run leaves the record alone.
    PlayARunTo(100, 0);
    EXPECT_EQ(TheShip().runtimeSettings.hiScore, 285);
    EXPECT_EQ(PlayerPrefs::GetFloat(key, 0), 285);
    // The next visit starts from the stored record.
    MiniGame::DestroyGame();
    Frames(2);
    EnterMiniGame();
    Frames(2);
    EXPECT_EQ(TheShip().runtimeSettings.hiScore, 285);
    auto* ready = SceneManager::FindObjectOfType<GetReadyMenu>(true);
    ASSERT_NE(ready, nullptr);
    ASSERT_TRUE(ready->hiScoreText);
    EXPECT_EQ(ready->hiScoreText->text, " Hi Score: 285");
}

TEST_F(MiniGameFlowTest, PausingStopsTimeAndEffectsAndLeavingRestoresThem) {
    Frames(2);
    Input::InjectKey(Key::Escape);
    Frames(1);
    EXPECT_TRUE(PausedMenu::IsVisible());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(MiniGameController::currentState, State::getReady);  // the state stays
    PausedMenu::Instance->MainMenu();
    EXPECT_EQ(Time::timeScale(), 1);
    Frames(2);
    EXPECT_EQ(UIManager::state(), UIManager::State::mainMenu);
    EXPECT_EQ(SceneManager::GetSceneByName(MiniGame::kSceneName), nullptr);
    EXPECT_FALSE(MiniGame::IsRunning());
}

// A window over the game (the sign-in question after a score) takes Esc: the press answers
// it and does not also open the paused menu, whichever of the two looks at the keys first.
TEST_F(MiniGameFlowTest, EscAnswersAWindowOverTheGameWithoutPausingIt) {
    GameObject::Create("KeyboardShortcuts").AddComponent<KeyboardShortcuts>();
    auto& window = canvastest::MakeCanvas("MessageDialogWindow", 50)
                       .gameObject()
                       .AddComponent<MessageDialogWindow>();
    Frames(2);
    bool answered = false;
    bool answer = true;
    UIManager::ShowUIAsync(MessageDialogWindow::Instance, [&](bool yes) {
        answered = true;
        answer = yes;
    });
    Frames(30);
    ASSERT_TRUE(window.isShown());
    Input::InjectKey(Key::Escape);
    Frames(1);
    EXPECT_TRUE(answered);
    EXPECT_FALSE(answer);
    EXPECT_FALSE(PausedMenu::IsVisible()) << "one press answered the window and paused the game";
    EXPECT_EQ(Time::timeScale(), 1);
    // With the window gone, Esc pauses as before.
    Frames(30);
    Input::InjectKey(Key::Escape);
    Frames(1);
    EXPECT_TRUE(PausedMenu::IsVisible());
}

Routine PuzzleWait(bool* done) {
    co_await WaitSeconds{3};
    *done = true;
}

TEST_F(MiniGameFlowTest, LeavingStopsOnlyTheMiniGamesRoutines) {
    bool puzzleDone = false;
    CoroutineHost::StartCR(PuzzleWait(&puzzleDone));  // a wait of the puzzle, on the shared host
    Seconds(1);
    const uint64_t visit = MiniGame::generation();
    MiniGame::DestroyGame();
    EXPECT_FALSE(MiniGame::IsCurrent(visit));
    Seconds(3);
    EXPECT_TRUE(puzzleDone);
    // The countdown of the left visit never sends a ship.
    EXPECT_EQ(MiniGameController::currentState, State::getReady);
}

TEST_F(MiniGameFlowTest, TheMusicPlaysOnTheOneMusicSourceAndThePuzzlesComesBack) {
    using Brisko::Sound::SoundManager;
    Ref<AudioSource> music = SoundManager::musicAudioSource();
    ASSERT_TRUE(music);
    ASSERT_TRUE(MiniGameSettings::Instance().music);
    EXPECT_EQ(music->clip(), MiniGameSettings::Instance().music);
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.8f);
    const size_t effectSources = SoundManager::sfxAudioSourcePool().size();
    Seconds(1);
    MiniGame::DestroyGame();
    Seconds(0.5);
    EXPECT_EQ(SoundManager::musicAudioSource(), music);
    EXPECT_EQ(music->clip(), SoundManager::soundSettings().musicSourceTemplate.clip);
    // Every effect source of the visit (the ambience among them) is free again.
    EXPECT_EQ(SoundManager::sfxAudioSourcePool().size(), effectSources);
    for (const auto& source : SoundManager::sfxAudioSourcePool()) {
        EXPECT_FALSE(source->gameObject().activeSelf());
    }
}

TEST_F(MiniGameFlowTest, ASecondPausedMenuDestroysItself) {
    Ref<PausedMenu> first = PausedMenu::Instance;
    GameObject& second =
        GameObject::Create("PausedMenu 2", &SceneContentsHolder::Instance->transform());
    Ref<PausedMenu> extra = &second.AddComponent<PausedMenu>();
    Frames(1);
    EXPECT_FALSE(extra);
    EXPECT_EQ(PausedMenu::Instance, first);
}

TEST(MiniGameBannerTest, TheBannerHidesForTheVisitAndComesBackAfter) {
    ads::AdFaults faults;
    faults.latencyMs = 0;
    auto banner = std::make_shared<LocalBannerAds>(faults, std::vector<HouseAdvert>{}, 1);
    AdManager::SetBanner(banner);
    AdManager::RequestBanner();
    Frames(3);
    ASSERT_TRUE(banner->IsShown());
    EnterMiniGame();
    EXPECT_FALSE(banner->IsShown());
    EXPECT_EQ(Screen::bottomInset(), 0);  // the shooter has the whole window
    Frames(2);
    MiniGame::DestroyGame();
    EXPECT_TRUE(banner->IsShown());
    EXPECT_GT(Screen::bottomInset(), 0);
}

TEST(MiniGameRegisterTest, ASpawnerWithoutAControllerIsLoggedAndIgnored) {
    ScopedLogCapture capture;
    GameObject& go = GameObject::Create("Lonely Spawner");
    go.AddComponent<SingleShotSpawner>();
    Frames(2);
    EXPECT_TRUE(capture->Contains(
        "MinigameController.RegisterSpawner - MinigameController Instance is Null"));
}

}  // namespace
