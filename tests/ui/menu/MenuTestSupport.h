#pragma once
// The menu screens built as the game builds them, over a null renderer, with a probe game.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Game.h"
#include "core/GameBlockTestSupport.h"
#include "core/GameClassRegistry.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/canvas/UiAutomation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "scenes/main/MenuScreens.h"
#include "ui/GameUI.h"
#include "ui/UIManager.h"

namespace menutest {

using State = UIManager::State;

/// A probe game that counts how it was saved and disposed.
class CountingGame : public blocktest::ProbeGame {
public:
    void SaveGameState() override { ++saves; }
    void Dispose() override {
        ++disposals;
        ProbeGame::Dispose();
    }
    int saves = 0;
    int disposals = 0;
};

/// The managers of a game, the menu screens, and helpers to press their buttons by name.
class MenuTest : public blocktest::BlockTest {
protected:
    void SetUp() override {
        BlockTest::SetUp();
        canvastest::UseScreen({1280, 720});
        GameClassRegistry::Register("CountingGame", [] { return Game::Create<CountingGame>(); });
        BuildMenuScreens(SceneManager::CreateScene("Menus"));
        states = EventSubscription<State>(UIManager::StateChanged,
                                          [this](State s) { raised.push_back(s); });
        created = EventSubscription<Game&>(Game::GameCreated, [this](Game&) { ++gamesCreated; });
        blocktest::Frames(1);
    }
    void TearDown() override {
        GameClassRegistry::Unregister("CountingGame");
        BlockTest::TearDown();
    }

    /// Presses the control of that object name and lets the press be routed.
    void Click(const std::string& name) {
        std::string error;
        ASSERT_TRUE(UiAutomation::Click(name, error)) << error;
        blocktest::Frames(1);
    }
    /// Runs frames for `seconds` of game time.
    static void Wait(double seconds) { blocktest::Frames(static_cast<int>(seconds * 60) + 1); }

    /// Whether a component of type T sits on an active object.
    template <class T>
    static bool Shown(const Ref<T>& screen) {
        return screen && screen->isShown();
    }
    /// The component of type T on the object of that name, anywhere in the loaded scenes.
    template <class T>
    static T* Find(const std::string& name) {
        for (const Ref<GameUI>& ui : UIManager::UIsList()) {
            for (T* found : ui->gameObject().GetComponentsInChildren<T>(true)) {
                if (found->name() == name) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    std::vector<State> raised;
    int gamesCreated = 0;

private:
    EventSubscription<State> states;
    EventSubscription<Game&> created;
};

}  // namespace menutest
