#include "platform/tween/TweenPlayback.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/tween/Ease.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenValues.h"

namespace {

constexpr double kEps = TweenPlayback::kEpsilon;
// A frame that spans more loops than this skips the call-backs of the loops in between.
constexpr int kMaxLoopsWalkedPerStep = 64;

TweenSlot& SlotAt(uint32_t index) {
    return TweenManager::Slot(index);
}

bool IsAlive(uint32_t index, uint32_t generation) {
    const TweenSlot& slot = SlotAt(index);
    return slot.alive && slot.generation == generation;
}

/// The eased position within loop `loop`, with yoyo loops running backwards.
double EasedInLoop(const TweenSlot& slot, int loop, double inLoop) {
    double d = slot.duration;
    if (d <= 0) {
        return 0;
    }
    double share = inLoop / d;
    if (slot.loopType == LoopType::Yoyo && loop % 2 == 1) {
        share = 1 - share;
    }
    if (slot.ease == Ease::Linear) {
        return std::clamp(share, 0.0, 1.0);  // kept in double: a long timeline keeps its frames
    }
    return EaseCurve::Evaluate(slot.ease, static_cast<float>(share), slot.easeParameter,
                               slot.easePeriod);
}

/// Reads the start values the first time a tween (or step) is reached.
void StartIfNeeded(TweenSlot& slot) {
    if (slot.started) {
        return;
    }
    if (slot.property == TweenProperty::Sequence) {
        slot.started = true;
        return;
    }
    if (slot.property == TweenProperty::PunchScale) {
        TweenManager::SettleOtherPunches(slot);
    }
    TweenValues::CaptureStart(slot);
}

bool GotoPosition(uint32_t index, double position, bool fire, bool endOfLoop);

/// Moves a step nested in a sequence to `position` on its own clock (its delay included).
void GotoNested(uint32_t index, double position, bool fire) {
    TweenSlot& child = SlotAt(index);
    uint32_t generation = child.generation;
    if (!child.alive) {
        return;
    }
    if (child.target != nullptr && child.targetLife.expired()) {
        TweenManager::KillSlot(index, false);
        return;
    }
    double p = position - child.delay;
    if (p < 0) {
        if (!child.started) {
            return;
        }
        p = 0;
    }
    StartIfNeeded(child);
    double total = TweenPlayback::TotalDuration(child);
    bool atEnd = p >= total - kEps;
    child.elapsed = atEnd ? total : p;
    if (!GotoPosition(index, child.elapsed, fire, true) || !IsAlive(index, generation)) {
        return;
    }
    if (fire && !TweenPlayback::Invoke(index, &TweenSlot::onUpdate)) {
        return;
    }
    if (!atEnd) {
        child.complete = false;
    } else if (!child.complete) {
        child.complete = true;
        if (fire) {
            TweenPlayback::Invoke(index, &TweenSlot::onComplete);
        }
    }
}

/// Moves a sequence's play head within one loop from `from` to `to`, bringing every step it
/// passes up to date, in time order going forwards and in reverse order going backwards so
/// that steps on the same value leave the right one last. A step exactly at `from` is taken
/// only with `includeFrom`. False when the sequence was killed by a call-back on the way.
bool Walk(uint32_t index, double from, double to, bool includeFrom, bool fire) {
    if (from == to && !includeFrom) {
        return true;
    }
    TweenSlot& seq = SlotAt(index);
    uint32_t generation = seq.generation;
    SequenceTimeline& timeline = TweenManager::Timeline(seq);
    bool forward = to >= from;
    size_t count = timeline.items.size();
    for (size_t step = 0; step < count; ++step) {
        size_t i = forward ? step : count - 1 - step;
        SequenceItem& item = timeline.items[i];
        double start = item.start;
        double end = item.start + item.span;
        if (item.slot == kNoSlot) {
            bool hit = forward ? (start > from + kEps || (includeFrom && start >= from - kEps)) &&
                                     start <= to + kEps
                               : (start < from - kEps || (includeFrom && start <= from + kEps)) &&
                                     start >= to - kEps;
            if (!fire || !hit || !item.callback) {
                continue;
            }
            // Moved out while it runs: the call may kill the sequence and clear its steps.
            std::function<void()> call = std::move(item.callback);
            call();
            if (!IsAlive(index, generation)) {
                return false;
            }
            timeline.items[i].callback = std::move(call);
            continue;
        }
        bool skip = forward ? start > to + kEps || (!includeFrom && end <= from + kEps)
                            : end < to - kEps || (!includeFrom && start >= from - kEps);
        if (skip) {
            continue;
        }
        double local = to - start;
        if (local >= item.span - kEps) {
            local = item.span;
        } else if (local <= kEps) {
            local = 0;
        }
        GotoNested(item.slot, local, fire);
        if (!IsAlive(index, generation)) {
            return false;
        }
    }
    return true;
}

bool GotoSequence(uint32_t index, double position, bool fire, bool endOfLoop) {
    TweenSlot& seq = SlotAt(index);
    uint32_t generation = seq.generation;
    SequenceTimeline& timeline = TweenManager::Timeline(seq);
    double d = seq.duration;
    double inLoop = 0;
    int loop = TweenPlayback::LoopAt(seq, position, endOfLoop, inLoop);
    double target = std::clamp(d * EasedInLoop(seq, loop, inLoop), 0.0, d);

    if (!timeline.entered) {
        timeline.entered = true;
        timeline.loop = 0;
        timeline.local = 0;
        if (!Walk(index, 0, 0, true, fire)) {
            return false;
        }
    }
    if (loop < timeline.loop) {
        if (!Walk(index, timeline.local, 0, false, false)) {
            return false;
        }
        timeline.loop = 0;
        timeline.local = 0;
    }
    if (loop - timeline.loop > kMaxLoopsWalkedPerStep) {
        // Keep the loop's direction so the play head's position stays meaningful.
        timeline.loop += (loop - 1 - timeline.loop) / 2 * 2;
    }
    while (timeline.loop < loop) {
        bool forwards = !(seq.loopType == LoopType::Yoyo && timeline.loop % 2 == 1);
        double loopEnd = forwards ? d : 0;
        if (!Walk(index, timeline.local, loopEnd, false, fire)) {
            return false;
        }
        timeline.loop += 1;
        if (seq.loopType == LoopType::Yoyo) {
            timeline.local = loopEnd;
            continue;
        }
        // A restart puts every step back to its start without running the call-backs passed
        // on the way back, then runs the steps at time 0 of the new loop.
        if (!Walk(index, loopEnd, 0, false, false)) {
            return false;
        }
        timeline.local = 0;
        if (!Walk(index, 0, 0, true, fire)) {
            return false;
        }
    }
    if (!Walk(index, timeline.local, target, false, fire)) {
        return false;
    }
    timeline.local = target;
    if (!fire && loop == 0 && target <= 0) {
        // Put back to its start silently (its parent restarted): its steps at time 0 run
        // again when the parent next plays into it.
        timeline.entered = false;
    }
    return IsAlive(index, generation);
}

bool GotoPosition(uint32_t index, double position, bool fire, bool endOfLoop) {
    TweenSlot& slot = SlotAt(index);
    if (slot.property == TweenProperty::Sequence) {
        return GotoSequence(index, position, fire, endOfLoop);
    }
    double inLoop = 0;
    int loop = TweenPlayback::LoopAt(slot, position, endOfLoop, inLoop);
    float eased = slot.duration <= 0 ? 1.0f : static_cast<float>(EasedInLoop(slot, loop, inLoop));
    if (slot.duration <= 0 && slot.loopType == LoopType::Yoyo && loop % 2 == 1) {
        eased = 0;
    }
    TweenValues::Apply(slot, loop, eased);
    return true;
}

/// Marks a tween complete and runs its OnComplete, then kills it unless it was asked to stay.
void Finish(uint32_t index) {
    TweenSlot& slot = SlotAt(index);
    slot.complete = true;
    slot.playing = false;
    if (!TweenPlayback::Invoke(index, &TweenSlot::onComplete)) {
        return;
    }
    if (SlotAt(index).autoKill) {
        TweenManager::KillSlot(index, true);
    }
}

}  // namespace

double TweenPlayback::TotalDuration(const TweenSlot& slot) {
    if (slot.duration <= 0) {
        return 0;
    }
    if (slot.loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(slot.duration) * slot.loops;
}

int TweenPlayback::LoopAt(const TweenSlot& slot, double position, bool endOfLoop, double& inLoop) {
    double d = slot.duration;
    if (d <= 0) {
        inLoop = 0;
        return slot.loops > 0 ? slot.loops - 1 : 0;
    }
    double loops =
        endOfLoop ? std::ceil((position - kEps) / d) - 1 : std::floor((position + kEps) / d);
    if (slot.loops > 0) {
        loops = std::min(loops, static_cast<double>(slot.loops - 1));
    }
    loops = std::max(loops, 0.0);
    inLoop = std::clamp(position - loops * d, 0.0, d);
    if (inLoop > d - kEps && (endOfLoop || (slot.loops > 0 && loops == slot.loops - 1))) {
        inLoop = d;
    }
    return static_cast<int>(std::min(loops, static_cast<double>(std::numeric_limits<int>::max())));
}

bool TweenPlayback::Invoke(uint32_t index, std::function<void()> TweenSlot::*call) {
    TweenSlot& slot = SlotAt(index);
    uint32_t generation = slot.generation;
    if (!(slot.*call)) {
        return true;
    }
    // Moved out while it runs: the call may kill this tween, which clears its call-backs.
    std::function<void()> run = std::move(slot.*call);
    run();
    if (!IsAlive(index, generation)) {
        return false;
    }
    if (!(slot.*call)) {
        slot.*call = std::move(run);
    }
    return true;
}

void TweenPlayback::Advance(uint32_t index, double seconds) {
    TweenSlot& slot = SlotAt(index);
    uint32_t generation = slot.generation;
    if (slot.delayElapsed < slot.delay) {
        slot.delayElapsed += seconds;
        if (slot.delayElapsed + kEps < slot.delay) {
            return;
        }
        seconds = std::max(0.0, slot.delayElapsed - slot.delay);
        slot.delayElapsed = slot.delay;
    }
    StartIfNeeded(slot);
    double total = TotalDuration(slot);
    slot.elapsed += seconds;
    bool done = slot.elapsed + kEps >= total;
    if (done) {
        slot.elapsed = total;
    }
    if (!GotoPosition(index, slot.elapsed, true, done) || !IsAlive(index, generation)) {
        return;
    }
    if (!Invoke(index, &TweenSlot::onUpdate)) {
        return;
    }
    if (done) {
        Finish(index);
    }
}

void TweenPlayback::Complete(uint32_t index) {
    TweenSlot& slot = SlotAt(index);
    uint32_t generation = slot.generation;
    if (slot.complete) {
        return;
    }
    slot.delayElapsed = slot.delay;
    StartIfNeeded(slot);
    double total = TotalDuration(slot);
    if (std::isinf(total)) {
        double inLoop = 0;
        int loop = LoopAt(slot, slot.elapsed, false, inLoop);
        total = static_cast<double>(slot.duration) * (loop + 1);
    }
    slot.elapsed = total;
    if (!GotoPosition(index, total, true, true) || !IsAlive(index, generation)) {
        return;
    }
    if (!Invoke(index, &TweenSlot::onUpdate)) {
        return;
    }
    Finish(index);
}

void TweenPlayback::Rewind(uint32_t index) {
    TweenSlot& slot = SlotAt(index);
    if (slot.started) {
        if (slot.property == TweenProperty::Sequence) {
            SequenceTimeline& timeline = TweenManager::Timeline(slot);
            if (timeline.entered && Walk(index, timeline.local, 0, false, false)) {
                timeline.loop = 0;
                timeline.local = 0;
                timeline.entered = false;
            }
        } else {
            TweenValues::Apply(slot, 0, 0);
        }
    }
    slot.elapsed = 0;
    slot.delayElapsed = 0;
    slot.complete = false;
    slot.playing = false;
}
