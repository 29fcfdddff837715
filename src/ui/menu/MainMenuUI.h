#pragma once
// The main menu: the screen of the menu state, from which games, settings and exit start.

#include "platform/engine/Ref.h"
#include "ui/GameUI.h"

/// A full-screen UI; showing it hides every other screen.
class MainMenuUI final : public GameUI {
public:
    /// The scene's main menu, set when it is created.
    static inline Ref<MainMenuUI> Instance;
    /// Whether the developer action `TestButtonClicked` may run. On in debug builds, off in
    /// release builds unless a developer turns it on; reset with the rest of the class state.
    static bool developerActionsEnabled;

    /// Opens the choose-game window over the menu (the Play button).
    void ShowChooseGameWindow();
    /// Asks whether to leave; a yes quits the application (the Exit button).
    void ExitGame();
    /// Developer action: 500 coins and 50 fragments, both counting towards achievements.
    /// Refused with a warning while developer actions are off.
    void TestButtonClicked();

    /// Asks the application to close, as closing its window does.
    static void QuitApplication();

protected:
    void Awake() override;
};
