// The main scene's design pool is prepared ahead of the first game: at the menus' first quiet
// moment, or at the start's tap when the menus had none; the game then borrows from that pool.
#include <gtest/gtest.h>

#include <memory>

#include "app/GameAutomation.h"
#include "app/GameStartup.h"
#include "core/CubesCollection.h"
#include "core/Game.h"
#include "core/GameBlock.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/null/NullAudioBackend.h"
#include "platform/canvas/EventSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/QuietWork.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/null/NullRenderer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/main/MainScene.h"
#include "ui/StringExtensions.h"

namespace {

// Builds the main scene on silent audio and a renderer that draws nothing, then starts a game by
// one of two routes. Either the pending quiet work is run first and creates the pool, or the start
// itself has to create it. Both routes then meet the same checks: no work is left over, the game
// gets its cubes, and the pool's holder is still the same object.
constexpr double kFrame = 1.0 / 60;

class FirstGameFramePreparationTest : public ::testing::TestWithParam<bool> {
protected:
    // The order matters: audio and renderer are in place before the scene is built, and the
    // scene's builder is registered before it is loaded by name. The frames at the end must not
    // build the pool, as the test begins by checking that it is absent.
    void SetUp() override {
        Log::ClearSinks();
        GameStartup::ReserveTweens();
        AudioSystem::Install(std::make_unique<NullAudioBackend>());
        Renderer::SetCurrent(std::make_shared<NullRenderer>());
        SceneManager::RegisterScene(kMainSceneName, [](Scene& scene) { BuildMainScene(scene); });
        EventSystem::Install();
        SceneManager::LoadScene(kMainSceneName);
        GameStartup::StartServices();
        // A first play would open the instructions over the game.
        PlayerPrefs::SetString(StringExtensions::SplitCamelCase("Giant"), "Played");
        for (int i = 0; i < 3; ++i) {
            Engine::RunFrame(kFrame);
        }
    }
    // The scene goes first, while the renderer and the audio it was built with still exist.
    void TearDown() override {
        SceneManager::Reset();
        Renderer::SetCurrent(nullptr);
        AudioSystem::Shutdown();
    }
};

TEST_P(FirstGameFramePreparationTest, PoolIsReadyBeforeThePauseEndsAndTheGameBorrowsFromIt) {
    const bool quietMomentFirst = GetParam();
    std::shared_ptr<CubesCollection> collection = CubesCollection::Instance();
    ASSERT_TRUE(collection);
    EXPECT_FALSE(collection->poolObjectsHolder) << "the pool waits for a quiet moment";
    if (quietMomentFirst) {
        EXPECT_TRUE(QuietWork::RunPending());
        EXPECT_TRUE(collection->poolObjectsHolder);
    }
    ASSERT_EQ(GameAutomation::Start({"Giant", false, false}), "");
    ASSERT_TRUE(collection->poolObjectsHolder) << "built at the tap at the latest";
    // Kept to compare identity later: a game that built a second pool would show a different
    // holder.
    const Transform* holder = collection->poolObjectsHolder.Get();
    // Holds on both routes. If the start left the queued work behind, it would still be waiting to
    // run during the game.
    EXPECT_EQ(QuietWork::PendingCount(), 0);
    // The game does not have to exist right after the start, so it gets up to 30 frames, half a
    // second, and the loop ends as soon as its block is there.
    for (int i = 0; i < 30 && !(Game::current() && Game::current()->gameBlock); ++i) {
        Engine::RunFrame(kFrame);
    }
    ASSERT_TRUE(Game::current() && Game::current()->gameBlock);
    EXPECT_EQ(Game::current()->gameBlock->cubes.size(), 512U);
    EXPECT_EQ(collection->poolObjectsHolder.Get(), holder);
}

INSTANTIATE_TEST_SUITE_P(Starts, FirstGameFramePreparationTest, ::testing::Bool(),
                         [](const auto& info) {
                             return info.param ? "AfterAQuietMoment" : "BeforeAnyQuietMoment";
                         });

}  // namespace
