// The missed-it burst: grow, fade, hide.

#include "core/MissedItText.h"

#include "audio/SoundManager.h"
#include "core/MatchIt.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TransformTween.h"

using Brisko::Sound::SoundManager;

// Plays a one-second burst of text whenever MatchIt reports a miss. Awake subscribes and then
// switches the object off, so the event is what brings it back. Show restarts from scale 0 and
// opaque white, and the sequence's completion switches the object off again. OnDestroy ends the
// subscription, whose handler holds a raw this.
void MissedItText::Awake() {
    if (auto* own = gameObject().GetComponent<Text>()) {
        text = *own;
    }
    _missedToken = MatchIt::OnMissedIt.Subscribe([this] { Show(); });
    gameObject().SetActive(false);
}

void MissedItText::OnDestroy() {
    MatchIt::OnMissedIt.Unsubscribe(_missedToken);
}

void MissedItText::Show() {
    // A second miss during a burst starts it again from the beginning.
    _burst.Kill();
    gameObject().SetActive(true);
    Transform& t = transform();
    t.SetLocalScale(Vector3(0));
    if (text) {
        text->color = Color::White();
    }
    _burst = Sequence::Create();
    _burst.Append(TransformTween::Scale(t, kEndScale, kDuration));
    if (text) {
        Ref<Text> label = text;
        // The fade is inserted beside the growth, not appended after it: it starts at 0.35 s and
        // lasts 0.65 s, so both end at 1 s.
        _burst.Insert(kFadeStart,
                      Tween::To([label] { return label ? label->color : Color::White(); },
                                [label](Color c) {
                                    if (label) {
                                        label->color = c;
                                    }
                                },
                                Color(1, 1, 1, 0), kFadeDuration));
    }
    _burst.SetTarget(gameObject());
    // The completion holds a Ref and tests it, in case the component is gone by then.
    Ref<MissedItText> self(*this);
    _burst.OnComplete([self] {
        if (self) {
            self->gameObject().SetActive(false);
        }
    });
    SoundManager::PlaySFX(SoundManager::MatchItFailedSFX, 1);
}
