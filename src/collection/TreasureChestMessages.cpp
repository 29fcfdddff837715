/*
 * Fills in, animates and hides the messages of a chest window, with at most one on show at a time.
 * The Show methods hand a message object to Animate, which first undoes whatever was showing, then
 * records the new object, its text and its colour in the `_shown` fields and starts the
 * AnimateMessage routine. The normal end of that routine and OnDisable both finish in Restore, so
 * those fields are the record of what has to be put back. The message objects must be set before a
 * Show call can display anything.
 */
#include "collection/TreasureChestMessages.h"

#include "collection/Compendium.h"
#include "platform/canvas/Text.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTween.h"
#include "platform/tween/Tween.h"

namespace {

const ClassStateReset kResetInstance{[] { TreasureChestMessages::instance.Reset(); }};

// "Found {0} {1}" with the amount and the name, whatever the amount.
std::string FoundText(int amount, const std::string& name) {
    return "Found " + std::to_string(amount) + " " + name;
}

Text* TextOf(const Ref<GameObject>& message) {
    return message ? message->GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace

void TreasureChestMessages::SetMessages(GameObject& collectableMessage,
                                        GameObject& fragmentsMessage, GameObject& coinsMessage) {
    collectable = &collectableMessage;
    fragments = &fragmentsMessage;
    coins = &coinsMessage;
    for (GameObject* message : {&collectableMessage, &fragmentsMessage, &coinsMessage}) {
        message->SetActive(false);
    }
}

std::string TreasureChestMessages::CoinsText(int amount) {
    // Without a compendium in the scene the names it starts with are used.
    Compendium defaults;
    Compendium& names = Compendium::Instance ? *Compendium::Instance : defaults;
    return FoundText(amount, names.CurrencyName());
}

std::string TreasureChestMessages::FragmentsText(int amount) {
    Compendium defaults;
    Compendium& names = Compendium::Instance ? *Compendium::Instance : defaults;
    return FoundText(amount, names.FragmentsName(true, false, false));
}

void TreasureChestMessages::ShowCoin(int amount) {
    // A message object without a Text is still animated; it just gets no new wording.
    if (Text* text = TextOf(coins)) {
        text->text = CoinsText(amount);
    }
    Animate(coins);
}

void TreasureChestMessages::ShowFragments(int amount) {
    if (Text* text = TextOf(fragments)) {
        text->text = FragmentsText(amount);
    }
    Animate(fragments);
}

void TreasureChestMessages::ShowDiscovered() {
    Animate(collectable);
}

void TreasureChestMessages::Awake() {
    instance = this;
}

void TreasureChestMessages::OnDisable() {
    Restore();
}

void TreasureChestMessages::OnDestroy() {
    // Awake lets the newest component take over `instance`, so an older one being destroyed must
    // not clear a reference that is no longer its own.
    if (instance.Get() == this) {
        instance.Reset();
    }
}

void TreasureChestMessages::Animate(const Ref<GameObject>& message) {
    if (!message) {
        Log::Warning("TreasureChestMessages has no message object to show");
        return;
    }
    // Restore has to come before the colour is read below: if the same message is still fading,
    // its current alpha would otherwise be saved as the colour to return to. It also comes before
    // the active check, so an old message is cleared even when the new one cannot start.
    Restore();
    if (!isActiveAndEnabled()) {
        return;
    }
    _shown = message;
    Text* text = TextOf(message);
    _shownText = text;
    if (text != nullptr) {
        _shownColor = text->color;
    }
    _running = StartCoroutine(AnimateMessage(this, message, _shownText));
}

Routine TreasureChestMessages::AnimateMessage(Ref<TreasureChestMessages> owner,
                                              Ref<GameObject> message, Ref<Text> text) {
    // The scale is zeroed before the object is activated, so the message does not appear at full
    // size before it grows.
    Transform& shape = message->transform();
    shape.SetLocalScale(Vector3{0, 0, 0});
    message->SetActive(true);
    TransformTween::Scale(shape, 1.0f, kGrowSeconds).SetEase(Ease::OutBack);
    co_await WaitSeconds{kFadeStart};
    // The message may have been destroyed during the wait, so the reference is tested again before
    // its transform is used.
    if (!message) {
        co_return;
    }
    Tween blow = TransformTween::Scale(message->transform(), kFadeScale, kFadeSeconds);
    Tween fade;
    if (text) {
        Ref<Text> target = text;
        fade = Tween::ToAlpha([target] { return target ? target->color : Color::Clear(); },
                              [target](Color c) {
                                  if (target) {
                                      target->color = c;
                                  }
                              },
                              0.0f, kFadeSeconds)
                   .SetTarget(*text);
    }
    // Without a text `fade` stays a default Tween and the scale tween alone decides the end. With
    // the constants as they are, that is about 5 seconds after the start: 4 until the fade and 1
    // for it.
    co_await WaitUntil{[blow, fade] { return !blow.IsActive() && !fade.IsActive(); }};
    if (owner) {
        // This routine is ending: Restore must not try to stop it.
        owner->_running = RoutineHandle();
        owner->Restore();
    }
}

void TreasureChestMessages::Restore() {
    if (_running.IsRunning()) {
        StopCoroutine(_running);
    }
    _running = RoutineHandle();
    if (_shown) {
        // Tweens are killed before scale and colour are written, since a tween still running would
        // overwrite the restored values on its next step.
        Tween::Kill(*_shown);
        _shown->transform().SetLocalScale(Vector3{1, 1, 1});
        _shown->SetActive(false);
    }
    if (_shownText) {
        Tween::Kill(*_shownText);
        _shownText->color = _shownColor;
    }
    _shown.Reset();
    _shownText.Reset();
}
