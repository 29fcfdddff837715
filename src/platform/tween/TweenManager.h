#pragma once
// Internal: the class-wide pool of tweens and sequences and the per-frame update that runs them.

#include <cstdint>

#include "platform/tween/Tween.h"
#include "platform/tween/TweenSlot.h"

class Object;

/// Owns every tween slot and sequence timeline; Tween handles look their slot up here.
class TweenManager {
public:
    /// Start-up room, used until SetCapacity is called.
    static constexpr int kDefaultTweenCapacity = 200;
    static constexpr int kDefaultSequenceCapacity = 10;

    /// A fresh playing slot for a tween of `duration` seconds; installs the frame hook if needed.
    static Tween Create(TweenProperty property, TweenValueKind kind, float duration);
    /// A fresh playing, empty sequence.
    static Tween CreateSequence();
    /// The live slot a handle refers to, or null for an empty, killed or reused handle.
    static TweenSlot* Find(const Tween& handle);
    /// The slot index a handle names (valid only after Find succeeded).
    static uint32_t IndexOf(const Tween& handle) { return handle._index; }
    /// The slot at an index (stable: slots never move).
    static TweenSlot& Slot(uint32_t index);
    /// The timeline of a sequence slot.
    static SequenceTimeline& Timeline(const TweenSlot& sequence);

    /// Ends a tween (and the steps of a sequence); `callOnKill` runs its OnKill afterwards.
    static void KillSlot(uint32_t index, bool callOnKill);
    /// Jumps a tween to its end and kills it, with its call-backs (nested steps: removed).
    static void CompleteAndKill(uint32_t index);
    /// Before a punch starts: any other punch on the same transform is stopped at its rest
    /// scale, so punches started in quick succession never leave the object off its scale.
    static void SettleOtherPunches(const TweenSlot& punch);

    /// Binds a tween to `target` (and, for a component, to the object it sits on).
    static void SetTarget(TweenSlot& slot, const Object& target);
    /// Grows the pools to this much room up front (never shrinks them).
    static void SetCapacity(int tweens, int sequences);
    /// Kills every tween bound to `target` or to a component of it; returns how many.
    static int KillTarget(const Object& target, bool complete);
    /// Kills every top-level tween and sequence; returns how many.
    static int KillAll(bool complete);
    /// Live tweens and sequences, nested ones included.
    static int ActiveCount();

    /// Advances every playing tween by this frame's time (the engine's tween phase).
    static void Update();
    /// Drops every tween without call-backs and forgets the frame hook (class-wide reset).
    static void Reset();

private:
    /// Kills the tweens gathered by KillTarget or KillAll that are still alive.
    static int KillListed(bool complete);
};
