#pragma once
// The collection's screens as the game lays them out, over a small catalogue and a null screen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CatalogueTestSupport.h"
#include "core/Game.h"
#include "core/PointsGame.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/os/WallClock.h"
#include "scenes/main/CollectionScreens.h"
#include "ui/UIManager.h"

namespace collectionscreenstest {

inline constexpr double kFrame = 1.0 / 60;

/// Families "Moon" and "Star" (16 designs each, open) and "Vault" (16, locked), the UI manager
/// and every collection screen; a points game is current.
class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        canvastest::UseScreen({1280, 720});
        WallClock::SetFixed(
            UtcTime{std::chrono::sys_days{std::chrono::year{2026} / std::chrono::December / 23} +
                    std::chrono::hours{12}});
        families = {cataloguetest::MakeFamily("Moon", 16), cataloguetest::MakeFamily("Star", 16),
                    cataloguetest::MakeFamily("Vault", 16, true)};
        cataloguetest::Install(families);
        Scene& scene = SceneManager::CreateScene("Main");
        GameObject::Create("UIManager", scene).AddComponent<UIManager>();
        // The main menu the compendium goes back to.
        GameUI& menu = canvastest::MakeCanvas("MainMenuUI").gameObject().AddComponent<GameUI>();
        UIManager::SetStateScreen(UIManager::State::mainMenu, &menu);
        {
            ScopedLogCapture log;
            BuildCollectionScreens(scene);
            buildErrors = log->Messages(LogLevel::Error);
        }
        game = Game::Create<PointsGame>();
        Frame();
    }
    void TearDown() override { WallClock::ClearOverride(); }

    static void Frame() { Engine::RunFrame(kFrame); }
    static void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frame();
        }
    }
    static void Click(const std::string& name) {
        std::string error;
        ASSERT_TRUE(UiAutomation::Click(name, error)) << error;
        Frame();
    }

    std::vector<std::shared_ptr<Family>> families;
    std::shared_ptr<PointsGame> game;
    /// Errors logged while the screens were built (a missing picture of the art, say).
    std::vector<std::string> buildErrors;
};

}  // namespace collectionscreenstest
