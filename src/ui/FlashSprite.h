#pragma once
// An attention effect for scene sprites: the sprite blinks in a warning colour a few times.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class SpriteRenderer;

namespace Brisko::MiniGame {

/// Sits beside a SpriteRenderer (add it after the renderer has its colour). The blinking runs on
/// the shared routine host, so the component itself stays switched off and does no frame work.
class FlashSprite final : public Component {
public:
    /// The colour of each blink.
    Color flashColour{1, 0, 0, 1};
    /// Blinks per flash.
    int repeats = 3;
    /// Seconds the sprite spends in each colour.
    float flashInterval = 0.5f;

    /// The renderer on the same object (taken when created).
    Ref<SpriteRenderer> spriteRenderer;
    /// The renderer's colour when the component was created; every blink returns to it.
    Color defaultColour = Color::White();

    /// Blinks `repeats` times; a flash under way starts over with a full count. With reduced
    /// motion the sprite is tinted once, halfway to `flashColour`, for as long instead.
    void Flash();
    /// True while a flash is under way.
    bool isFlashing() const { return _flashRoutine.IsRunning(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    static Routine FlashRoutine(Ref<FlashSprite> self, int repeats, const WaitSeconds* wait);
    /// The flash with reduced motion: one steady, softer tint for as long as the blinks take.
    static Routine TintRoutine(Ref<FlashSprite> self, const WaitSeconds* wait);

    RoutineHandle _flashRoutine;
    /// The cached wait of `flashInterval`.
    const WaitSeconds* _waitInterval = nullptr;
};

}  // namespace Brisko::MiniGame
