// The rise, bounce-in and fade of one combo text.

#include "core/ComboText.h"

#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"

namespace {
// Plays one floating text as a single tween sequence that moves, scales and recolours it, then
// deactivates its object. Awake has to run first, because the animation uses the text and the
// authored scale stored there. Being inactive is what marks an item as free, so its user activates
// it again before the next animation.
const Vector3 kStartPosition{0, 0, 1};
constexpr float kRise = 7;
constexpr float kFadeStart = 0.25f;
}  // namespace

void ComboText::Awake() {
    text = gameObject().GetComponent<Text>();
    defaultScale = transform().localScale().x;
}

void ComboText::Animate(float duration) {
    Animate(duration, kStartPosition, Color::White(), Color(0, 1, 0, 0));
}

void ComboText::Animate(float duration, const Vector3& start, const Color& from, const Color& to) {
    Transform& t = transform();
    t.SetLocalPosition(start);
    t.SetLocalScale(Vector3(0));
    if (text != nullptr) {
        text->color = from;
    }
    // The call-backs run in later frames, so they hold references they can test instead of raw
    // pointers.
    Ref<ComboText> self(*this);
    Sequence sequence = Sequence::Create();
    sequence.Append(TransformTween::LocalMove(t, Vector3(0, kRise, 0), duration).SetRelative());
    sequence.Insert(
        0, TransformTween::Scale(t, defaultScale, duration * 0.5f).SetEase(Ease::OutBounce));
    if (text != nullptr) {
        Ref<Text> label(*text);
        // The fade starts late but still lasts the full duration, so it ends the sequence: with
        // 1.5 seconds the item goes back to the pool after 1.75.
        sequence.Insert(kFadeStart,
                        Tween::To([label] { return label ? label->color : Color::White(); },
                                  [label](Color c) {
                                      if (label) {
                                          label->color = c;
                                      }
                                  },
                                  to, duration));
    }
    sequence.SetEase(Ease::Linear);
    sequence.SetTarget(gameObject());
    sequence.OnComplete([self] {
        if (self) {
            self->ReturnToPool();
        }
    });
}

void ComboText::ReturnToPool() {
    gameObject().SetActive(false);
}
