#include "ui/FlashSprite.h"

#include "platform/engine/GameObject.h"
#include "platform/gfx/SpriteRenderer.h"
#include "ui/ComfortSettings.h"
#include "ui/CoroutineHost.h"

namespace Brisko::MiniGame {

void FlashSprite::Awake() {
    spriteRenderer = gameObject().GetComponent<SpriteRenderer>();
    if (spriteRenderer) {
        defaultColour = spriteRenderer->color;
    }
    SetEnabled(false);
    _waitInterval = &CoroutineHost::GetWait(flashInterval);
}

void FlashSprite::OnDestroy() {
    CoroutineHost::StopCR(_flashRoutine);
}

void FlashSprite::Flash() {
    if (_flashRoutine.IsRunning()) {
        CoroutineHost::StopCR(_flashRoutine);
    }
    // The interval may have been set after creation; the cache hands back the same wait for
    // the same duration, so this costs nothing in the usual case.
    if (ComfortSettings::reducedMotion()) {
        const float seconds = flashInterval * 2 * static_cast<float>(repeats);
        _flashRoutine = CoroutineHost::StartCR(TintRoutine(this, &CoroutineHost::GetWait(seconds)));
        return;
    }
    _waitInterval = &CoroutineHost::GetWait(flashInterval);
    _flashRoutine = CoroutineHost::StartCR(FlashRoutine(this, repeats, _waitInterval));
}

Routine FlashSprite::TintRoutine(Ref<FlashSprite> self, const WaitSeconds* wait) {
    if (!self || !self->spriteRenderer) {
        co_return;
    }
    self->spriteRenderer->color = Lerp(self->defaultColour, self->flashColour, 0.5f);
    co_await *wait;
    if (self && self->spriteRenderer) {
        self->spriteRenderer->color = self->defaultColour;
    }
    if (self) {
        self->_flashRoutine = {};
    }
}

Routine FlashSprite::FlashRoutine(Ref<FlashSprite> self, int repeats, const WaitSeconds* wait) {
    // The host outlives the sprite, so every step checks the sprite is still there.
    for (int i = 0; i < repeats && self && self->spriteRenderer; ++i) {
        self->spriteRenderer->color = self->flashColour;
        co_await *wait;
        if (!self || !self->spriteRenderer) {
            break;
        }
        self->spriteRenderer->color = self->defaultColour;
        co_await *wait;
    }
    if (self) {
        self->_flashRoutine = {};
    }
}

}  // namespace Brisko::MiniGame
