/*
 * Asks for hints and shows their message for a limited time. A click goes through the static
 * Press, which hands the text to ShowMessage; that sets the deadline Update checks each frame, and
 * an empty text both hides the line and clears the deadline.
 */
#include "ui/menu/HintButton.h"

#include "core/Hint.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "ui/UIManager.h"

namespace {
const ClassStateReset kResetInstance{[] { HintButton::Instance.Reset(); }};
}  // namespace

void HintButton::Press() {
    const Hint::Outcome outcome = Hint::Request();
    // The request is made even without a button in the scene; only the message needs one.
    if (Instance && outcome != Hint::Outcome::unavailable) {
        Instance->ShowMessage(Hint::LastMessage());
    }
}

void HintButton::Awake() {
    Instance = this;
    ShowMessage("");
}

void HintButton::OnDestroy() {
    // Leaves Instance alone when another button has since taken it over.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}

void HintButton::Update() {
    // The message belongs to the game on screen: it goes with its time or with the game.
    if (_messageUntil > 0 && (Time::time() >= _messageUntil ||
                              UIManager::GetState() != UIManager::State::gameInProgress)) {
        ShowMessage("");
    }
}

void HintButton::OnButtonClicked() {
    UIButton::OnButtonClicked();
    Press();
}

void HintButton::ShowMessage(const char* message) {
    const bool shown = message != nullptr && *message != '\0';
    _messageUntil = shown ? Time::time() + Hint::kMessageSeconds : 0;
    if (messageText) {
        messageText->text = shown ? message : "";
        messageText->gameObject().SetActive(shown);
    }
}
