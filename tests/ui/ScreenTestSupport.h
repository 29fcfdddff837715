#pragma once
// Builds a UI manager and small screens over a null renderer for the screen-state tests.

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/CanvasTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/GameUI.h"
#include "ui/GameUIWindow.h"
#include "ui/UIManager.h"

namespace screentest {

using State = UIManager::State;

/// A full-screen UI.
class TestScreen : public GameUI {};

/// A window.
class TestWindow : public GameUIWindow {};

/// A screen whose show work holds the call-back until the test releases it.
class DeferredScreen : public GameUIWindow {
public:
    std::function<void()> pending;
    void DoShowActions(std::function<void()> callback) override { pending = std::move(callback); }
};

/// A root canvas object with a screen of type T on it, at this sorting order.
template <class T>
T& MakeScreen(const std::string& name, int sortingOrder = 0) {
    Canvas& canvas = canvastest::MakeCanvas(name, sortingOrder);
    return canvas.gameObject().AddComponent<T>();
}

inline void Frame() {
    Engine::RunFrame(1.0 / 60);
}

/// The manager and the screens most tests need: the main menu, the in-game menu and a
/// choose-game window, each bound or registered as the game binds them.
class ScreenFixture {
public:
    ScreenFixture() {
        canvastest::UseScreen({800, 600});
        mainMenu = &MakeScreen<TestScreen>("MainMenuUI");
        gameMenu = &MakeScreen<TestScreen>("GameMenuUI");
        chooseGame = &MakeScreen<TestWindow>("ChooseGameWindow");
        instructions = &MakeScreen<TestWindow>("InstructionsWindow");
        UIManager::SetStateScreen(State::mainMenu, mainMenu);
        UIManager::SetStateScreen(State::gameInProgress, gameMenu);
        UIManager::SetStateScreen(State::instructions, instructions);
        GameObject::Create("UIManager").AddComponent<UIManager>();
        changes = EventSubscription<State>(UIManager::StateChanged,
                                           [this](State s) { raised.push_back(s); });
    }

    /// The names of the shown screens, in registration order.
    static std::vector<std::string> Shown() {
        std::vector<std::string> names;
        for (const Ref<GameUI>& ui : UIManager::UIsList()) {
            if (ui->isShown()) {
                names.push_back(ui->name());
            }
        }
        return names;
    }

    TestScreen* mainMenu = nullptr;
    TestScreen* gameMenu = nullptr;
    TestWindow* chooseGame = nullptr;
    TestWindow* instructions = nullptr;
    std::vector<State> raised;

private:
    EventSubscription<State> changes;
};

}  // namespace screentest
