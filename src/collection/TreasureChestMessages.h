#pragma once
// The texts that announce what a treasure chest held.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class GameObject;
class Text;

/// One object under the chest window with three message objects, each carrying a text. A shown
/// message grows in, then after a while blows up and fades out, and hides again.
class TreasureChestMessages final : public Component {
public:
    /// Seconds the message takes to grow in, and to blow up and fade out.
    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kFadeSeconds = 1.0f;
    /// Seconds from the start of a message to the start of its fade.
    static constexpr float kFadeStart = 4.0f;
    /// The scale a message blows up to while it fades.
    static constexpr float kFadeScale = 10.0f;

    /// The scene's messages, set when created.
    static inline Ref<TreasureChestMessages> instance;

    Ref<GameObject> collectable;
    Ref<GameObject> fragments;
    Ref<GameObject> coins;

    /// Sets the three message objects and hides them.
    void SetMessages(GameObject& collectableMessage, GameObject& fragmentsMessage,
                     GameObject& coinsMessage);
    /// "Found {n} Coins" (the currency's name, plural whatever `amount` is).
    void ShowCoin(int amount);
    /// "Found {n} Fragments".
    void ShowFragments(int amount);
    /// The collectable message with the text it was given.
    void ShowDiscovered();

    /// The coins message's text for `amount`.
    static std::string CoinsText(int amount);
    /// The fragments message's text for `amount`.
    static std::string FragmentsText(int amount);

protected:
    void Awake() override;
    /// A message cut short (the window closed) gets its colour back and hides.
    void OnDisable() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    void Animate(const Ref<GameObject>& message);
    static Routine AnimateMessage(Ref<TreasureChestMessages> owner, Ref<GameObject> message,
                                  Ref<Text> text);
    void Restore();

    RoutineHandle _running;
    Ref<GameObject> _shown;
    Ref<Text> _shownText;
    Color _shownColor;
};
