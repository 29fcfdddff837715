#pragma once
// A free-standing yes/no dialog: shown with a call-back, closed by its okay and cancel buttons.

#include <functional>

#include "platform/engine/Component.h"

/// A plain dialog object, not a managed screen. It hides itself on its first frame unless it
/// was shown before then.
class StandardDialog final : public Component {
public:
    /// Receives `result` when the dialog closes.
    std::function<void(bool)> callback;
    /// The answer: true for okay, false for cancel.
    bool result = false;

    /// Activates the dialog and keeps `onClosed` as the call-back.
    void Show(std::function<void(bool)> onClosed);
    /// Answers true; the dialog closes one frame later and reports it (its okay button).
    void Okay();
    /// Answers false; the dialog closes one frame later and reports it (its cancel button).
    void Cancel();

protected:
    /// Hides the dialog on its first frame (unless it was shown before then).
    void Start() override;

private:
    void Answer(bool answer);
    Routine CloseAfterAFrame();

    bool _shown = false;
};
