#pragma once
// One small cube of a block: its design, its prices and its selection pulse.

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/input/IScenePointerHandler.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class Family;

/// The component on every pooled cube object.
class Cube final : public Component, public IScenePointerHandler {
public:
    /// A press and release closer than this many pixels are a tap; farther is a drag.
    static constexpr float kTapDistance = 50;
    /// Radius of the sphere the cubes fly in from, in the holder's space.
    static constexpr float kAssembleRadius = 16;

    /// Raised with the cube when a press and release on it count as a tap.
    static inline Event<Cube&> OnClicked{ClassWideEvent{}};

    std::shared_ptr<Family> family;
    /// The design's position within its family (0 to 15).
    int32_t familyMemberIndex = 0;

    /// The design's tile in the atlas and its collection key.
    int32_t textureIndex() const;
    /// The collection bonus base: 120 for member 0 up to 208 for member 11, then again.
    float scoreBonus() const;
    /// The design's coin price.
    int CoinCost() const;
    /// The design's fragment price.
    int FragmentCost() const;

    /// Same design (family name and member index) as `otherCube`.
    bool Matches(const Cube& otherCube) const;
    /// Plays the selection pulse (grow to 1.25 and back, endlessly).
    void StartPulse();
    /// Puts the pulse back to its start: normal scale, paused.
    void StopPulse();
    /// True while the pulse plays.
    bool IsPulsing() const;
    /// Flies in from a random far point, growing and turning to rest at the current place.
    void DoAssembleAnimation(float duration, Ease ease);
    /// How a cube comes into view with reduced motion: at its own size and unturned at once,
    /// fading in over `seconds` where it stands.
    void AppearAndFadeIn(float seconds);
    /// Bursts the cube into pieces of its own picture.
    void Disintegrate();

    /// Where the cube comes to rest on its block (holder space) once its fly-in or move is
    /// over; what a saved game keeps as its place.
    Vector3 restPlace{0, 0, 0};

    /// The wrong pair's shake (see CubeFeedback): its tween, the window's horizontal in the
    /// parent's space, and the offset it has added so far. Kept on the cube, so a shake
    /// allocates nothing.
    struct Shake {
        Tween tween;
        Vector3 sideways{1, 0, 0};
        float applied = 0;
    };
    Shake shake;

    /// Screen position of the last press on the cube.
    Vector2 startMousePos{0, 0};
    /// Remembers where the press began.
    void OnMouseDown(const PointerEvent& event) override;
    /// A release near the press during play is a tap; a drag that turned the block is not.
    void OnMouseUp(const PointerEvent& event) override;

protected:
    void OnDestroy() override;
    bool WantsFrameCallbacks() const override { return false; }

private:
    // Made on the first selection rather than with the cube: the pool holds thousands of
    // cubes and only a handful are ever selected in one run.
    Tween _pulse;
};
