// Following the match-it bar and passes count on screen.

#include "core/MatchItTimerFillBar.h"

#include "core/MatchIt.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"

namespace {
// Mirrors the match-it bar's fill and passes count into an image and a text. Awake looks both up
// and subscribes to two MatchIt events, whose handlers forward to SetFill and SetPasses; if the
// image or text is absent, its setter does nothing. OnDestroy drops both subscriptions, because
// the handlers capture a raw this.
constexpr size_t kBuilderCapacity = 50;
}  // namespace

void MatchItTimerFillBar::Awake() {
    _builder.reserve(kBuilderCapacity);
    if (auto* image = gameObject().GetComponent<Image>()) {
        fillImage = *image;
    }
    if (auto* text = gameObject().GetComponentInChildren<Text>(true)) {
        passesText = *text;
    }
    _fillToken = MatchIt::TimerBarFillUpdated.Subscribe([this](float fill) { SetFill(fill); });
    _passesToken =
        MatchIt::TimerBarPassesUpdated.Subscribe([this](int32_t passes) { SetPasses(passes); });
}

void MatchItTimerFillBar::OnDestroy() {
    MatchIt::TimerBarFillUpdated.Unsubscribe(_fillToken);
    MatchIt::TimerBarPassesUpdated.Unsubscribe(_passesToken);
}

void MatchItTimerFillBar::SetFill(float fill) {
    if (fillImage) {
        fillImage->SetFillAmount(fill);
    }
}

void MatchItTimerFillBar::SetPasses(int passes) {
    if (!passesText) {
        return;
    }
    // The buffer is reused for each update, so 3 becomes "3 Passes remaining" without building a
    // new string.
    _builder.clear();
    _builder += std::to_string(passes);
    _builder += kPassesSuffix;
    passesText->text = _builder;
}
