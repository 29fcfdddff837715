#pragma once
// The shared message window: a text and two buttons whose answer goes to a call-back.

#include <sstream>
#include <string_view>

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"
#include "ui/IYesNoUIWindow.h"

class Text;

/// Used as: set the message, then UIManager::ShowUIAsync(MessageDialogWindow::Instance, cb).
/// Its two buttons call Close(true) and Close(false).
class MessageDialogWindow final : public GameUIWindow, public IYesNoUIWindow {
public:
    /// The scene's message window, set when it is created.
    static inline Ref<MessageDialogWindow> Instance;

    /// Where the message is shown.
    Ref<Text> messageText;
    /// Receives the answer when the window closes.
    ResultCallback resultCallback;

    /// Replaces the text shown.
    void SetMessage(std::string_view text);
    /// Replaces the text shown with what `builder` holds.
    void SetMessage(const std::ostringstream& builder);
    /// Keeps `callback` to call with the answer.
    void SetResultCallback(ResultCallback callback) override;
    /// Hides the window (giving interaction back beneath it), then reports `result`.
    void Close(bool result);

protected:
    void Awake() override;
};
