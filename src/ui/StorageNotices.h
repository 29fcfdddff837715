#pragma once
// Tells the player when their progress is not being kept on disk.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/prefs/SaveFailure.h"

class CanvasGroup;
class GameObject;
class Text;

/// Watches the preference store. When its file could not be opened at start, a window says
/// where it is, why it failed and that nothing from this session will be kept; it stays until
/// the player closes it. The first save of a session that fails shows a short notice at the
/// top of the screen that fades by itself and never takes a tap. Sits on an object that stays
/// active; the two views are its children.
class StorageNotices final : public Component {
public:
    /// How long the failed-save notice stays fully visible, in real seconds.
    static constexpr float kNoticeSeconds = 6.0f;
    /// How long it then takes to fade out.
    static constexpr float kFadeSeconds = 0.5f;

    /// The window for a store that could not be opened, and the text it shows.
    Ref<GameObject> unsavedWindow;
    Ref<Text> unsavedText;
    /// The failed-save notice, its text and the group that fades it.
    Ref<GameObject> saveNotice;
    Ref<Text> saveNoticeText;
    Ref<CanvasGroup> saveNoticeGroup;

    /// The window's text for a store at `path` that could not be opened for `reason`.
    static std::string UnsavedSessionMessage(const std::string& path, const std::string& reason);
    /// The notice's text for a save that failed for a fault of `kind`.
    static std::string SaveFailedMessage(SaveFailureKind kind);

    /// Hides the window for a store that could not be opened (its OK button).
    void CloseUnsavedWindow();
    /// True while that window is up.
    bool IsUnsavedWindowShown() const;
    /// True while the failed-save notice is up.
    bool IsSaveNoticeShown() const;

protected:
    void Start() override;
    void Update() override;

private:
    void ShowSaveNotice(SaveFailureKind kind);

    /// The notice has been shown this session (it is shown once).
    bool _noticeGiven = false;
    /// Real seconds the notice has been up.
    float _noticeAge = 0;
};
