#pragma once
// A window that asks the player a yes/no question and reports the answer.

#include <functional>

/// Implemented by windows (always GameUIWindow subclasses) that UIManager::ShowUIAsync shows.
class IYesNoUIWindow {
public:
    /// Receives the player's answer when the window closes.
    using ResultCallback = std::function<void(bool)>;

    virtual ~IYesNoUIWindow() = default;
    /// Keeps `callback` to call with the answer when the window closes.
    virtual void SetResultCallback(ResultCallback callback) = 0;
};
