/*
 * Fades a canvas group in, then out again from the first tween's completion callback, with a sound
 * as the flash begins. The static `Show` reaches the badge through `instance`, which `Awake` sets,
 * and does nothing without one. `Awake` also finds or adds the group that `Flash` animates.
 */
#include "collection/CollectionBonusImage.h"

#include "audio/SoundManager.h"
#include "collection/Compendium.h"
#include "platform/canvas/CanvasGroup.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Ease.h"

namespace {

const ClassStateReset kResetInstance{[] { CollectionBonusImage::instance.Reset(); }};

}  // namespace

void CollectionBonusImage::Show() {
    if (instance) {
        instance->Flash();
    }
}

float CollectionBonusImage::opacity() const {
    return _group ? _group->alpha : 0.0f;
}

void CollectionBonusImage::Awake() {
    instance = this;
    CanvasGroup* group = gameObject().GetComponent<CanvasGroup>();
    _group = group != nullptr ? group : &gameObject().AddComponent<CanvasGroup>();
    _group->alpha = 0;
    _group->interactable = false;
    _group->blocksRaycasts = false;
    if (Text* text = gameObject().GetComponentInChildren<Text>(true)) {
        // A default-built compendium supplies the name when this badge wakes before the real one
        // has set its `Instance`.
        Compendium defaults;
        Compendium& names = Compendium::Instance ? *Compendium::Instance : defaults;
        text->text = names.CollectableName(false, false) + " Bonus";
    }
}

void CollectionBonusImage::OnDestroy() {
    _fade.Kill();
    // A newer badge may have taken over `instance` in its own `Awake`, and that reference must
    // survive.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void CollectionBonusImage::Flash() {
    // Stopping the running fade first keeps two tweens from writing the same alpha.
    _fade.Kill();
    Ref<CanvasGroup> group = _group;
    if (!group) {
        return;
    }
    auto get = [group] { return group ? group->alpha : 0.0f; };
    auto set = [group](float alpha) {
        if (group) {
            group->alpha = alpha;
        }
    };
    Ref<CollectionBonusImage> self(this);
    _fade = Tween::To(get, set, 1.0f, kFadeInSeconds)
                .SetEase(Ease::Linear)
                .SetTarget(*this)
                .OnComplete([self, get, set] {
                    if (self) {
                        self->_fade = Tween::To(get, set, 0.0f, kFadeOutSeconds)
                                          .SetEase(Ease::Linear)
                                          .SetTarget(*self);
                    }
                });
    Brisko::Sound::SoundManager::PlaySFX(Brisko::Sound::SoundManager::CollectionBonusSFX, 1);
}
