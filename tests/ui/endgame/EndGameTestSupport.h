#pragma once
// The main scene's in-game and end-of-game screens as the game lays them out, over a null
// renderer, with a points game that can be won with a chosen score and collection bonus.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "collection/Compendium.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/GameBlock.h"
#include "core/GameBlockTestSupport.h"
#include "core/PointsGame.h"
#include "platform/canvas/Button.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "scenes/main/GameScreens.h"
#include "ui/ScreenTestSupport.h"
#include "ui/UIManager.h"

namespace endgametest {

using State = UIManager::State;

/// A points game that counts how often its state is saved.
class SavingPointsGame : public PointsGame {
public:
    void SaveGameState() override { ++saves; }
    int saves = 0;
};

/// Builds the screens once per test and drives them through clicks and frames.
class EndGameTest : public blocktest::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        canvastest::UseScreen({1280, 720});
        cataloguetest::Install({cataloguetest::MakeFamily("A", 16)});
        GameClassRegistry::Register("SavingPointsGame",
                                    [] { return Game::Create<SavingPointsGame>(); });
        Scene& scene = SceneManager::CreateScene("Main");
        mainMenu = &screentest::MakeScreen<screentest::TestScreen>("MainMenuUI");
        gameMenu = &screentest::MakeScreen<screentest::TestScreen>("GameMenuUI");
        chest = &screentest::MakeScreen<screentest::TestWindow>("TreasureChest");
        UIManager::SetStateScreen(State::mainMenu, mainMenu);
        UIManager::SetStateScreen(State::gameInProgress, gameMenu);
        UIManager::SetStateScreen(State::treasureChest, chest);
        BuildGameScreens(scene, gameMenu->transform());
        changes = EventSubscription<State>(UIManager::StateChanged,
                                           [this](State s) { raised.push_back(s); });
        blocktest::Frames(1);
    }
    void TearDown() override {
        GameClassRegistry::Unregister("SavingPointsGame");
        BlockTest::TearDown();
    }

    /// Starts a points game on a 3-block and lets its cubes fly in.
    void StartGame() {
        type = Mode(3);
        type->gameClassName = "SavingPointsGame";
        game = std::dynamic_pointer_cast<SavingPointsGame>(type->CreateGameInstance());
        ASSERT_TRUE(game);
        game->CreateGame(type);
        UIManager::SetState(State::gameInProgress);
        blocktest::Frames(121);
        ASSERT_EQ(UIManager::GetState(), State::gameInProgress);
    }

    /// Empties the block without scoring, then scores `points` plus one collected design
    /// worth a collection bonus of 480 × `bonusMultiplier` (none when 0); the next frames
    /// win the game and open the won window.
    void Win(int64_t points, float bonusMultiplier) {
        EmptyBlock(*game);
        game->AddPointsScore(points);
        if (bonusMultiplier > 0) {
            // Member 5 scores 20 and has a bonus rate of 160 per copy: 20% of
            // 160 × 15 copies × the multiplier.
            auto family = CubesCollection::Instance()->families.front();
            family->scoreBonusMultiplier = bonusMultiplier;
            Cube& design = GameObject::Create("Design").AddComponent<Cube>();
            design.family = family;
            design.familyMemberIndex = 5;
            Compendium::AddItem(design, 15);
            game->AddCubeScore(design);
        }
    }

    /// Takes every pair off the block without scoring.
    static void EmptyBlock(Game& played) {
        GameBlock& block = *played.gameBlock;
        while (!block.cubes.empty()) {
            Cube& first = *block.cubes.front();
            for (const auto& other : block.cubes) {
                if (other.Get() != &first && other->Matches(first)) {
                    block.RemoveSpecificCubes(first, *other);
                    break;
                }
            }
        }
    }

    /// Runs frames until `state` is current (at most a few).
    void FramesUntil(State state) {
        for (int i = 0; i < 4 && UIManager::GetState() != state; ++i) {
            blocktest::Frames(1);
        }
        ASSERT_EQ(UIManager::GetState(), state);
    }

    static void Click(const std::string& name) {
        std::string error;
        ASSERT_TRUE(UiAutomation::Click(name, error)) << error;
        blocktest::Frames(2);
    }
    static bool Clickable(const std::string& name) {
        for (const std::string& shown : UiAutomation::InteractableNames()) {
            if (shown == name) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<GameType> type;
    std::shared_ptr<SavingPointsGame> game;
    screentest::TestScreen* mainMenu = nullptr;
    screentest::TestScreen* gameMenu = nullptr;
    screentest::TestWindow* chest = nullptr;
    std::vector<State> raised;

private:
    EventSubscription<State> changes;
};

}  // namespace endgametest
