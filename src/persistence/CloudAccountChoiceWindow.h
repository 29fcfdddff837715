#pragma once
// The question when another account signs in: keep this device's progress for it, or load
// the account's progress from the cloud.

#include <string>

#include "platform/engine/Ref.h"
#include "ui/GameUIWindow.h"
#include "ui/IYesNoUIWindow.h"

class Text;

/// Shown through UIManager::ShowUIAsync; yes keeps this device's progress, no loads the
/// account's. It hands itself to the cloud slot as the one who asks.
class CloudAccountChoiceWindow final : public GameUIWindow, public IYesNoUIWindow {
public:
    static inline Ref<CloudAccountChoiceWindow> Instance;

    /// Where the question is written.
    Ref<Text> questionText;
    ResultCallback resultCallback;

    /// The question for the account called `playerName` (shown as plain text).
    static std::string Question(const std::string& playerName);
    /// Writes the question for `playerName` and shows the window.
    void Ask(const std::string& playerName);
    void SetResultCallback(ResultCallback callback) override;
    /// Hides the window, then reports the choice.
    void Close(bool keepThisDevice);

protected:
    void Awake() override;
    void OnDestroy() override;
};
