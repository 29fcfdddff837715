// The short fade and pop with which every window appears.

#include "ui/GameUIWindow.h"

#include "platform/canvas/CanvasGroup.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"
#include "ui/ComfortSettings.h"

namespace {
/// The scale a window's panel starts from.
constexpr float kPopStartScale = 0.88f;
/// The full-screen veil behind a window only fades; it does not grow.
constexpr const char* kVeilName = "Veil";
}  // namespace

void GameUIWindow::OnShown() {
    // Real time, so a window opened over a paused game still appears.
    if (CanvasGroup* group = canvasGroup.Get()) {
        Ref<CanvasGroup> target(group);
        group->alpha = 0;
        Tween::Kill(*group);
        Tween::To([target] { return target ? target->alpha : 1.0f; },
                  [target](float a) {
                      if (target) {
                          target->alpha = a;
                      }
                  },
                  1.0f, kShowTransitionSeconds)
            .SetTarget(*group)
            .SetIgnoreTimeScale();
    }
    // With reduced motion a window only fades in.
    const bool pop = popsInWhenShown() && !ComfortSettings::reducedMotion();
    for (int i = 0; pop && i < transform().childCount(); ++i) {
        Transform& child = transform().GetChild(i);
        if (child.gameObject().name() == kVeilName) {
            continue;
        }
        Tween::Kill(child);
        child.SetLocalScale(Vector3(kPopStartScale));
        TransformTween::Scale(child, 1.0f, kShowTransitionSeconds)
            .SetEase(Ease::OutBack)
            .SetIgnoreTimeScale();
    }
}
