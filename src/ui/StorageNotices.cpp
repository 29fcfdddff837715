/*
 * Tells the player about two storage faults, each with its own view. Start asks the store once
 * whether it is unavailable and opens or hides the window accordingly. Update has two phases: it
 * polls the failed-save count until it rises above zero, then ShowSaveNotice sets _noticeGiven and
 * later frames age and fade that notice until it is hidden.
 */
#include "ui/StorageNotices.h"

#include <algorithm>

#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Text.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

bool Shown(const Ref<GameObject>& view) {
    return view && view->activeSelf();
}

void Hide(const Ref<GameObject>& view) {
    if (view) {
        view->SetActive(false);
    }
}

}  // namespace

std::string StorageNotices::UnsavedSessionMessage(const std::string& path,
                                                  const std::string& reason) {
    return "Your saved progress could not be opened:\n" + path + "\n(" + reason +
           ")\n\nYou can play, but this session's progress will not be kept. The saved file is "
           "left as it is.";
}

std::string StorageNotices::SaveFailedMessage(SaveFailureKind kind) {
    std::string cause;
    switch (kind) {
        case SaveFailureKind::DiskFull:
            cause = "the disk is full";
            break;
        case SaveFailureKind::ReadOnly:
            cause = "the disk is read-only";
            break;
        case SaveFailureKind::Other:
            cause = "the disk could not be written";
            break;
    }
    return "Your progress could not be saved: " + cause +
           ". It is kept and saved as soon as that works again.";
}

void StorageNotices::CloseUnsavedWindow() {
    Hide(unsavedWindow);
}

bool StorageNotices::IsUnsavedWindowShown() const {
    return Shown(unsavedWindow);
}

bool StorageNotices::IsSaveNoticeShown() const {
    return Shown(saveNotice);
}

void StorageNotices::Start() {
    Hide(saveNotice);
    auto reason = PlayerPrefs::Store()->UnavailableReason();
    if (!reason) {
        Hide(unsavedWindow);
        return;
    }
    if (unsavedText) {
        unsavedText->text = UnsavedSessionMessage(PlayerPrefs::Store()->Path(), reason->reason);
    }
    if (unsavedWindow) {
        unsavedWindow->SetActive(true);
    }
}

void StorageNotices::Update() {
    if (!_noticeGiven) {
        // A store that never opened tries no saves, so this only follows real write faults.
        const auto& store = PlayerPrefs::Store();
        if (store->FailedSaveCount() > 0) {
            // A count above zero without a stored failure falls back to the kind of a default
            // SaveFailure.
            ShowSaveNotice(store->LastSaveFailure().value_or(SaveFailure{}).kind);
        }
        return;
    }
    // Once the notice has been hidden, _noticeGiven stays true and later updates end here.
    if (!IsSaveNoticeShown()) {
        return;
    }
    // Real time: the notice must go away on a paused game too.
    _noticeAge += Time::unscaledDeltaTime();
    FrameDemand::Within(0);
    // Negative until kNoticeSeconds have passed, which the clamp turns into full opacity. At an
    // age of 6.25 s fade is 0.5 and alpha 0.5; at 6.5 s fade is 1 and the notice is hidden.
    float fade = (_noticeAge - kNoticeSeconds) / kFadeSeconds;
    if (saveNoticeGroup) {
        saveNoticeGroup->alpha = 1 - std::clamp(fade, 0.0f, 1.0f);
    }
    if (fade >= 1) {
        Hide(saveNotice);
    }
}

void StorageNotices::ShowSaveNotice(SaveFailureKind kind) {
    // Set whether or not the views exist, so a scene without them logs the warning once instead of
    // every frame.
    _noticeGiven = true;
    _noticeAge = 0;
    std::string message = SaveFailedMessage(kind);
    Log::Warning("Told the player: " + message);
    if (saveNoticeText) {
        saveNoticeText->text = message;
    }
    if (saveNoticeGroup) {
        saveNoticeGroup->alpha = 1;
    }
    if (saveNotice) {
        saveNotice->SetActive(true);
    }
}
