#include "ui/StandardDialog.h"

#include <utility>

#include "platform/engine/GameObject.h"

void StandardDialog::Show(std::function<void(bool)> onClosed) {
    _shown = true;
    gameObject().SetActive(true);
    callback = std::move(onClosed);
}

void StandardDialog::Okay() {
    Answer(true);
}

void StandardDialog::Cancel() {
    Answer(false);
}

void StandardDialog::Start() {
    // Authored visible so it can be laid out, the dialog starts hidden. One shown before its
    // first frame stays up: hiding it then would swallow the question.
    if (!_shown) {
        gameObject().SetActive(false);
    }
}

void StandardDialog::Answer(bool answer) {
    result = answer;
    StartCoroutine(CloseAfterAFrame());
}

Routine StandardDialog::CloseAfterAFrame() {
    // The click that answered finishes its frame before the dialog goes.
    co_await NextFrame{};
    // Deactivating stops this routine at its next wait; the rest of this pass still runs.
    gameObject().SetActive(false);
    if (callback) {
        std::function<void(bool)> report = callback;
        report(result);
    }
}
