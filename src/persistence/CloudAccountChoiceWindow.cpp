/*
 * Puts the question of whose progress to keep to the player and carries the answer back to the
 * cloud save queue. Awake registers a function that goes through Instance, so a question raised
 * after the window is destroyed finds an empty reference and is dropped. Ask fills in the text and
 * shows the window with a callback; Close hides it and reports through the callback last set.
 */
#include "persistence/CloudAccountChoiceWindow.h"

#include <utility>

#include "persistence/GPG_AutoCloudSaveSystem.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { CloudAccountChoiceWindow::Instance.Reset(); }};

}  // namespace

std::string CloudAccountChoiceWindow::Question(const std::string& playerName) {
    return "This device's progress was last kept in the cloud for another account. Keep this "
           "device's progress for " +
           playerName + ", or load " + playerName + "'s progress from the cloud?";
}

void CloudAccountChoiceWindow::Ask(const std::string& playerName) {
    if (questionText) {
        // A player's name is their own text, never markup.
        questionText->supportRichText = false;
        questionText->text = Question(playerName);
    }
    UIManager::ShowUIAsync(Ref<CloudAccountChoiceWindow>(this), [](bool keepThisDevice) {
        GPG_AutoCloudSaveSystem::AnswerAccountChoice(keepThisDevice);
    });
}

void CloudAccountChoiceWindow::SetResultCallback(ResultCallback callback) {
    resultCallback = std::move(callback);
}

void CloudAccountChoiceWindow::Close(bool keepThisDevice) {
    UIManager::HideUI(this);
    // The copy keeps the function alive during the call, even if it sets another callback on this
    // window.
    if (ResultCallback report = resultCallback) {
        report(keepThisDevice);
    }
}

void CloudAccountChoiceWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
    GPG_AutoCloudSaveSystem::SetAccountQuestion([](const std::string& playerName) {
        if (Instance) {
            Instance->Ask(playerName);
        }
    });
    // A question that came before the window existed is asked now.
    if (GPG_AutoCloudSaveSystem::AwaitingAccountChoice()) {
        Ask(GPG_AutoCloudSaveSystem::AwaitingPlayerName());
    }
}

void CloudAccountChoiceWindow::OnDestroy() {
    // Only the registered window clears the reference, so a late destruction of an older one
    // leaves its successor in place.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}
