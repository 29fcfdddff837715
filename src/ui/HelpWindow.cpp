/*
 * Holds the list of controls and opens the help window from any state. Open shows it at once
 * outside a running game; during one it pauses first and shows the window two frames later. Awake
 * and OnDestroy keep the shared Instance in step with the window's life.
 */
#include "ui/HelpWindow.h"

#include "platform/engine/ClassState.h"
#include "platform/engine/DelayedCall.h"
#include "ui/UIManager.h"

namespace {
const ClassStateReset kResetInstance{[] { HelpWindow::Instance.Reset(); }};
}  // namespace

const char* HelpWindow::ControlsText() {
    return "Drag: turn the block (free rotation)\n"
           "Arrow keys or W A S D: turn the block\n"
           "Mouse wheel, + or -: zoom\n"
           "Tap two cubes with the same design: clear them\n"
           "H: hint (costs points or time)\n"
           "Space or P: pause and resume\n"
           "Esc: back, pause, close a window\n"
           "Enter: answer yes\n"
           "Tab or arrows, Enter: pick a button, press it\n"
           "Ctrl+N: new game of the same mode\n"
           "F11 or Alt+Enter: fullscreen\n"
           "F1: this help";
}

void HelpWindow::Open() {
    if (!Instance || Instance->isShown()) {
        return;
    }
    if (UIManager::GetState() != UIManager::State::gameInProgress) {
        UIManager::ShowUI(Instance);
        return;
    }
    // The pause screen comes up at the manager's next update; the window goes over it after.
    UIManager::SetState(UIManager::State::gamePaused);
    // The window may be gone once the two frames have passed, so Instance is tested again before
    // it is shown.
    DelayedCall::SkipFrames(
        2,
        [] {
            if (Instance) {
                UIManager::ShowUI(Instance);
            }
        },
        Instance.Get());
}

void HelpWindow::Close() {
    UIManager::HideUI(this);
}

void HelpWindow::Awake() {
    // The base registers and hides the window before Instance makes it reachable for Open.
    GameUIWindow::Awake();
    Instance = this;
}

void HelpWindow::OnDestroy() {
    // If another window has taken over Instance since, that one stays.
    if (Instance.Get() == this) {
        Instance.Reset();
    }
}
