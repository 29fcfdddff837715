/*
 * Builds one canvas holding two separate notices: a modal window with an OK button, and a strip at
 * the top edge that lets taps through. Both are plain objects handed to a StorageNotices component
 * on the canvas root through its public pointers. The builder leaves both texts empty and hides
 * neither notice. The OK button reaches the component through a handle that is tested on each
 * press.
 */
#include "scenes/main/StorageNoticeScreens.h"

#include "platform/canvas/Button.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "scenes/main/UiKit.h"
#include "ui/StorageNotices.h"

namespace {

// Above every screen and the free-standing dialog: these speak of the player's progress.
constexpr int kNoticesOrder = 150;
constexpr Vector2 kWindowSize{740, 640};
constexpr Vector2 kOkButton{300, 110};
constexpr Vector2 kNoticeSize{740, 130};
constexpr float kTextSize = 28;
constexpr float kNoticeTextSize = 26;

}  // namespace

void BuildStorageNotices(Scene& scene) {
    GameObject& root = kit::ScreenCanvas(kStorageNotices, scene);
    root.GetComponent<Canvas>()->sortingOrder = kNoticesOrder;
    StorageNotices& notices = root.AddComponent<StorageNotices>();
    Ref<StorageNotices> handle = &notices;

    // The veil and the panel share this one parent, so switching it off through unsavedWindow
    // removes both together.
    RectTransform& window = kit::Filling("UnsavedSessionWindow", root.transform());
    kit::Veil(window.transform());
    Transform& body =
        kit::Panel("UnsavedSessionPanel", window.transform(), kWindowSize, "Progress Not Saved")
            .transform();
    // The message ends 410 units below the top of a 558.4-unit body and the OK button reaches 118
    // up from the bottom, which leaves about 30 units between them.
    RectTransform& message =
        kit::Element("UnsavedSessionMessage", body, {0.5f, 1}, {0, -10}, {680, 400});
    notices.unsavedText = &kit::Label("UnsavedSessionMessage Text", message.transform(), "",
                                      kTextSize, TextAnchor::MiddleCenter);
    kit::ActionButton(kUnsavedSessionOkButton, body, {0.5f, 0}, {0, 8}, kOkButton, "OK",
                      kit::ButtonStyle::Gold, "", 38, [handle] {
                          if (handle) {
                              handle->CloseUnsavedWindow();
                          }
                      });
    notices.unsavedWindow = &window.gameObject();

    // It hangs from the canvas root, not from the window above, so it can be shown while that
    // window is hidden.
    RectTransform& notice =
        kit::Element("SaveFailedNotice", root.transform(), {0.5f, 1}, {0, -24}, kNoticeSize);
    Image& back = notice.gameObject().AddComponent<Image>();
    back.sprite = kit::UISprite("panel");
    back.raycastTarget = false;
    CanvasGroup& group = notice.gameObject().AddComponent<CanvasGroup>();
    // A notice, not a question: taps go through to the game beneath it.
    group.blocksRaycasts = false;
    group.interactable = false;
    notices.saveNoticeGroup = &group;
    notices.saveNoticeText =
        &kit::Label("SaveFailedNotice Text", notice.transform(), "", kNoticeTextSize,
                    TextAnchor::MiddleCenter, kit::kGoldColor, 18);
    notices.saveNotice = &notice.gameObject();
}
