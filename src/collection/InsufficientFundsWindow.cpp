#include "collection/InsufficientFundsWindow.h"

#include "platform/engine/ClassState.h"
#include "ui/UIManager.h"

namespace {

const ClassStateReset kResetInstance{[] { InsufficientFundsWindow::Instance.Reset(); }};

}  // namespace

void InsufficientFundsWindow::Close() {
    UIManager::HideUI(this);
}

void InsufficientFundsWindow::Awake() {
    GameUIWindow::Awake();
    autoShowAttachedObjects = true;
    Instance = this;
}

void InsufficientFundsWindow::OnDestroy() {
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}
