#pragma once
// Internal: the pooled record of one tween or sequence, shared by the tween sources only.

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

class GameObject;
class Object;
class Transform;

/// What a tween writes to.
enum class TweenProperty : uint8_t {
    Custom,            // through a getter and setter pair
    Position,          // world position
    LocalPosition,     //
    LocalScale,        //
    Rotation,          // world rotation, shortest way
    LocalRotation,     // local rotation, shortest way
    EulerAngles,       // world rotation as Euler angles, allowing whole turns
    LocalEulerAngles,  // local rotation as Euler angles, allowing whole turns
    PunchScale,        // local scale oscillating about its start
    Sequence,          // a timeline of other tweens
};

/// How the tweened value is interpolated.
enum class TweenValueKind : uint8_t { Float, Vector2, Vector3, Color, Quaternion };

/// A getter and setter of one value type.
template <class T>
struct TweenAccess {
    std::function<T()> get;
    std::function<void(T)> set;
};

using TweenAccessor =
    std::variant<std::monostate, TweenAccess<float>, TweenAccess<Vector2>, TweenAccess<Vector3>,
                 TweenAccess<Color>, TweenAccess<Quaternion>>;

constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

struct TweenSlot {
    uint32_t generation = 1;  // bumped on every kill, so stale handles stop matching
    bool alive = false;
    bool listed = false;        // its index sits in the manager's update list
    bool freePending = false;   // freed while listed; the list pass returns it to the pool
    uint32_t livePosition = 0;  // where it sits in the manager's list of live slots (if alive)

    TweenProperty property = TweenProperty::Custom;
    TweenValueKind kind = TweenValueKind::Float;
    int8_t axis = -1;  // >= 0: only this component of the accessed vector or colour

    // What it is bound to: it ends with `target`; `targetObject` is the object a component
    // target sits on, so killing by either finds it.
    Transform* transform = nullptr;
    const Object* target = nullptr;
    const GameObject* targetObject = nullptr;
    std::weak_ptr<const char> targetLife;
    TweenAccessor access;

    Vector4 endSetting{0};  // the end value as asked for (an offset when relative)
    Vector4 from{0};        // captured when the tween starts
    Vector4 to{0};
    int vibrations = 10;   // punch only
    float elasticity = 1;  // punch only

    float duration = 0;  // one loop; a sequence's grows as steps are added
    float delay = 0;
    int loops = 1;  // < 0: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Tween::kDefaultEase;
    float easeParameter = EaseCurve::kDefaultOvershoot;
    float easePeriod = 0;

    bool relative = false;
    bool unscaled = false;
    bool autoKill = true;
    bool playing = true;
    bool started = false;  // start values captured
    bool complete = false;
    int64_t countFromFrame = 0;  // it advances only in frames after this one

    double delayElapsed = 0;
    double elapsed = 0;  // seconds played after the delay, loops included

    uint32_t owner = kNoSlot;     // the sequence it is part of
    uint32_t sequence = kNoSlot;  // its timeline in the sequence pool (sequences only)

    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    std::function<void()> onKill;
};

/// One step of a sequence: a nested tween or a call-back at a time.
struct SequenceItem {
    double start = 0;
    double span = 0;          // the nested tween's delay plus all its loops
    uint32_t slot = kNoSlot;  // kNoSlot for a call-back
    std::function<void()> callback;
};

/// The timeline of a sequence and where its play head last was.
struct SequenceTimeline {
    std::vector<SequenceItem> items;
    double lastStart = 0;  // where Join places the next tween
    int loop = 0;
    double local = 0;      // eased position within the loop
    bool entered = false;  // the steps at time 0 were reached
    bool inUse = false;
};
