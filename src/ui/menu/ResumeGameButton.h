#pragma once
// The main menu's Resume button: shown only while a saved game is stored.

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameObject;

/// Sits on the main menu; shows `button` while a saved game is stored and hides it otherwise.
class ResumeGameButton final : public Component {
public:
    /// The object of the Resume button.
    Ref<GameObject> button;

    /// What the Resume button and F5 do: resumes the saved game when one can be resumed now.
    /// False when nothing was resumed.
    static bool ResumeSavedGame();

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
};
