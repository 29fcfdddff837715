#pragma once
// The in-game hint button and the line that tells the player when no pair is in sight.

#include "platform/engine/Ref.h"
#include "ui/UIButton.h"

class Text;

/// Plays the click sound, then asks for a hint (`Hint::Request`). When no pair can be seen,
/// `messageText` says so for a few seconds. The H key goes through `Press` as well.
class HintButton final : public UIButton {
public:
    /// The scene's hint button, set when it is created.
    static inline Ref<HintButton> Instance;

    /// The line under the button for the hint's message; hidden while there is none.
    Ref<Text> messageText;

    /// Asks for a hint and shows what came of it, as a press of the button does (without the
    /// click sound).
    static void Press();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnButtonClicked() override;
    bool WantsFrameCallbacks() const override { return true; }

private:
    void ShowMessage(const char* message);

    float _messageUntil = 0;
};
