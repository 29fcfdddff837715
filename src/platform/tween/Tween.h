#pragma once
// A handle to one animation of a value over time, and the class-wide operations on animations.
//
// Tweens advance in the engine's tween phase by the frame's game time (or real time when told
// to ignore the time scale). A tween does not advance in the frame it is created (or played, or
// restarted) in: it counts the time of every frame that begins afterwards. So a one-second tween
// made between frames at 60 frames a second is done after exactly 60 frames, and one made in a
// component's Update is shown at its start in that frame and done 60 frames later.
// Start values are read when the tween starts (after its delay), so tweens chained in a
// sequence pick up where the previous one left off.

#include <cstdint>
#include <functional>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"

class Object;

/// What happens at the end of each loop.
enum class LoopType {
    Restart,      // jump back to the start values
    Yoyo,         // play backwards to the start values, then forwards again
    Incremental,  // carry on from the end, adding the change once more each loop
};

/// Handle to a tween or sequence. It owns nothing and may be copied freely; once the tween is
/// killed (or its slot reused by another tween) every operation on it is a harmless no-op.
class Tween {
public:
    /// The ease of new tweens (sequences start Linear).
    static constexpr Ease kDefaultEase = Ease::OutQuad;

    /// An empty handle that refers to no tween.
    Tween() = default;

    /// Tweens a float reached through `getter`/`setter` from its value at the start to `end`.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    /// Tweens a 2D vector.
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    const Vector2& end, float duration);
    /// Tweens a 3D vector.
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    const Vector3& end, float duration);
    /// Tweens every channel of a colour.
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter,
                    const Color& end, float duration);
    /// Tweens a rotation the shortest way.
    static Tween To(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter,
                    const Quaternion& end, float duration);
    /// Fades only the alpha of a colour; its red, green and blue stay free for others.
    static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter,
                         float endAlpha, float duration);

    /// Preallocates room for this many tweens and sequences, so that playing allocates nothing.
    /// Going past it still works: the pools grow, with a warning.
    static void SetCapacity(int tweens, int sequences);
    /// Kills every tween bound to `target` (or, for a scene object, to one of its components);
    /// `complete` first jumps each to its end. Returns how many were killed.
    static int Kill(const Object& target, bool complete = false);
    /// Kills every tween and sequence. Returns how many were killed.
    static int KillAll(bool complete = false);
    /// How many tweens and sequences are alive (those nested in sequences included).
    static int ActiveCount();

    /// Sets the easing curve (with its default overshoot or amplitude).
    Tween SetEase(Ease ease);
    /// Sets the easing curve with the Back overshoot or Elastic amplitude, and Elastic period.
    Tween SetEase(Ease ease, float overshootOrAmplitude, float period = 0);
    /// Plays `loops` times (-1: endless), each loop ending as `type` says.
    Tween SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Waits this many seconds before starting (once, not per loop).
    Tween SetDelay(float seconds);
    /// Treats the end value as an offset from the start value.
    Tween SetRelative(bool relative = true);
    /// Advances by real time, unaffected by the time scale.
    Tween SetIgnoreTimeScale(bool ignore = true);
    /// False: the tween waits, paused, for Play(). Call right after creating it.
    Tween SetAutoPlay(bool autoPlay);
    /// False: the tween stays alive when complete, so it can be restarted or rewound.
    Tween SetAutoKill(bool autoKill);
    /// Binds the tween to an object: it is killed, without call-backs, once that object is
    /// destroyed, and Tween::Kill(object) finds it.
    Tween SetTarget(const Object& target);
    /// Called once when the tween completes (not when it is killed early).
    Tween OnComplete(std::function<void()> call);
    /// Called every time the tween applies new values.
    Tween OnUpdate(std::function<void()> call);
    /// Called when the tween is killed, by Kill or on completion (not when its target goes).
    Tween OnKill(std::function<void()> call);

    /// Resumes a paused tween.
    void Play();
    /// Stops advancing; values stay where they are.
    void Pause();
    /// Back to the start values and playing again from the beginning (its delay too, if asked).
    void Restart(bool includeDelay = true);
    /// Back to the start values, paused at the beginning.
    void Rewind();
    /// Jumps to the end values (an endless tween: the end of its current loop) and completes.
    void Complete();
    /// Ends the tween; `complete` first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);

    /// True until the tween is killed (or its target destroyed).
    bool IsActive() const;
    /// Active, not paused and not complete.
    bool IsPlaying() const;
    /// Reached its end (only visible with SetAutoKill(false)).
    bool IsComplete() const;
    /// Seconds played since the delay ended, over all loops or within the current one.
    float Elapsed(bool includeLoops = true) const;
    /// Length of one loop, or of all (-1 when endless).
    float Duration(bool includeLoops = true) const;
    /// Loops played to their end.
    int CompletedLoops() const;

    explicit operator bool() const { return IsActive(); }
    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    Tween(uint32_t index, uint32_t generation) : _index(index), _generation(generation) {}

    uint32_t _index = 0;
    uint32_t _generation = 0;  // 0: empty handle

private:
    friend class TweenManager;
};
