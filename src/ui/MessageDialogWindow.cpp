/*
 * Shows a text and passes the player's yes or no to the stored call-back, which has to be set
 * before Close for the answer to reach anyone.
 */
#include "ui/MessageDialogWindow.h"

#include <string>
#include <utility>

#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { MessageDialogWindow::Instance.Reset(); }};

}  // namespace

void MessageDialogWindow::SetMessage(std::string_view text) {
    if (messageText) {
        messageText->text = std::string(text);
    }
}

void MessageDialogWindow::SetMessage(const std::ostringstream& builder) {
    SetMessage(builder.str());
}

void MessageDialogWindow::SetResultCallback(ResultCallback callback) {
    resultCallback = std::move(callback);
}

void MessageDialogWindow::Close(bool result) {
    // Hiding comes first: done after the report, it would also hide a window that the call-back
    // had just shown again.
    UIManager::HideUI(this);
    // A copy: the answer may show the window again with a new call-back.
    if (ResultCallback report = resultCallback) {
        report(result);
    }
}

void MessageDialogWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
}
