// The shooter's own scene fills every pool while it loads: the spawners that ride on pooled
// objects (an enemy ship's guns, an asteroid's fragments) included, so steady play makes
// nothing new when such an object first comes out.
#include <gtest/gtest.h>

#include "minigame/MiniGameTestScene.h"
#include "scenes/minigame/MiniGameScene.h"

namespace {

using namespace minigame_test;

TEST(MiniGameScenePoolsTest, EveryPoolIsFilledAtLoadBeforeAnythingIsReleased) {
    Input::Install();
    SceneManager::CreateScene("Main");
    RegisterMiniGameScene();
    MiniGame::CreateGame();
    Frames(2);
    ASSERT_TRUE(MiniGame::IsRunning());
    ASSERT_EQ(MiniGameController::currentState, MiniGameController::GameState::getReady);

    int enemyGuns = 0;
    int fragmentSpawners = 0;
    for (Spawner* spawner : SceneManager::FindObjectsOfType<Spawner>(true)) {
        const std::string owner = spawner->transform().parent() != nullptr
                                      ? spawner->transform().parent()->gameObject().name()
                                      : std::string();
        enemyGuns += owner == "Enemy Ship" ? 1 : 0;
        fragmentSpawners += owner == "Asteroid" ? 1 : 0;
        SCOPED_TRACE(owner + " / " + spawner->name());
        EXPECT_TRUE(spawner->initialised);
        EXPECT_EQ(spawner->activeCount(), 0);  // nothing is out during the countdown
        EXPECT_GE(static_cast<int>(spawner->mainPool.size()),
                  spawner->runtimeSettings.initialPoolCount);
    }
    // At least the first enemy ship's two guns and the first four asteroids' two fragment
    // spawners each.
    EXPECT_GE(enemyGuns, 2);
    EXPECT_GE(fragmentSpawners, 8);
}

}  // namespace
