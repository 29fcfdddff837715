#pragma once
// The exit question of the main menu: leave the game or stay, with an in-house advert shown.

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"
#include "ui/IYesNoUIWindow.h"

/// Shown with UIManager::ShowUIAsync(ExitGameWindow::Instance, cb); its yes and no buttons
/// call Close(true) and Close(false).
class ExitGameWindow final : public GameUIWindow, public IYesNoUIWindow {
public:
    /// The scene's exit window, set when it is created.
    static inline Ref<ExitGameWindow> Instance;

    /// Receives the answer when the window closes.
    ResultCallback resultCallback;

    /// Shows the window, then moves the in-house adverts on to the next one.
    void DoShowActions(std::function<void()> callback) override;
    /// Keeps `callback` to call with the answer.
    void SetResultCallback(ResultCallback callback) override;
    /// Hides the window, then reports `result` to the call-back if one is set.
    void Close(bool result);

protected:
    void Awake() override;
};
