/*
 * Awake publishes the window through Instance, SetResultCallback stores who wants the answer, and
 * Close hides the window before it reports.
 */
#include "ui/endgame/ExitGameWindow.h"

#include <utility>

#include "ads/InHouseAdvertCycler.h"
#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { ExitGameWindow::Instance.Reset(); }};

}  // namespace

void ExitGameWindow::DoShowActions(std::function<void()> callback) {
    if (callback) {
        callback();
    }
    InHouseAdvertCycler::UpDateAdDisplay();
}

void ExitGameWindow::SetResultCallback(ResultCallback callback) {
    resultCallback = std::move(callback);
}

void ExitGameWindow::Close(bool result) {
    // Hidden before the report: in the other order, this call would hide a window that the
    // call-back had just shown again.
    UIManager::HideUI(this);
    // A copy: the answer may show the window again with a new call-back.
    if (ResultCallback report = resultCallback) {
        report(result);
    }
}

void ExitGameWindow::Awake() {
    GameUIWindow::Awake();
    Instance = this;
}
