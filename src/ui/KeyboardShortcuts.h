#pragma once
// Desktop keys for the screens: Esc (or the device back key) backs out, Enter says yes, F5
// resumes the saved game from the main menu.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameUI;

/// One object of the scene carries it. Esc closes the window on top the way its own cancel
/// or close button would (a yes/no window answers no, the pause window resumes the game);
/// with no window open it pauses a running game. Enter answers yes on a yes/no window.
class KeyboardShortcuts final : public Component {
public:
    /// The shown, interactive window that lies on top of every other, or null.
    static Ref<GameUI> TopWindow();
    /// What Esc does: closes the top window, else pauses a running game. False when there was
    /// nothing to do.
    static bool Back();
    /// What Enter does: answers yes on a yes/no window on top. False when there was none.
    static bool Confirm();

protected:
    void Update() override;
};
