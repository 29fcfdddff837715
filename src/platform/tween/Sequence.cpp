/*
 * Builds the timeline of a sequence. A call that adds something first gets the sequence's slot
 * from Editable, has Adopt take over the tween if there is one, then records an item through
 * AddStep or AddCallback. The slot's duration doubles as the cursor: the Append calls place at it,
 * and additions can only move it forwards. A refused call leaves the sequence as it was and still
 * returns the handle, so chains go on.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/engine/Log.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenPlayback.h"

namespace {

/// The sequence's slot when steps may still be added to it; null (with a warning) otherwise.
TweenSlot* Editable(const Tween& sequence) {
    TweenSlot* slot = TweenManager::Find(sequence);
    if (slot == nullptr || slot->property != TweenProperty::Sequence) {
        return nullptr;
    }
    // A delay that has begun to run counts as playing too, even though no value has been applied
    // yet.
    if (slot->started || slot->delayElapsed > 0) {
        Log::Warning("A sequence takes no new steps once it has started playing");
        return nullptr;
    }
    return slot;
}

// The comparison is negated so that NaN, which fails every comparison, is turned into 0 along with
// negative and infinite times.
float ValidTime(float seconds) {
    if (!(seconds >= 0) || !std::isfinite(seconds)) {
        Log::Warning(fmt::format("Sequence time {} is not a number of seconds; using 0", seconds));
        return 0;
    }
    return seconds;
}

/// Checks that `tween` may become a step of `sequence` and takes it over; false when not.
bool Adopt(const Tween& sequence, const Tween& tween) {
    TweenSlot* child = TweenManager::Find(tween);
    if (child == nullptr) {
        Log::Warning("Only a live tween can be added to a sequence");
        return false;
    }
    if (child->owner != kNoSlot) {
        Log::Warning("This tween is already part of a sequence");
        return false;
    }
    if (child->started || child->delayElapsed > 0 || child->elapsed > 0) {
        Log::Warning("A tween that has started playing cannot be added to a sequence");
        return false;
    }
    // Refuse cycles: the sequence itself or one that contains it.
    uint32_t childIndex = TweenManager::IndexOf(tween);
    // Walks from the sequence up through its owners. If A contains B, adding A to B goes from B to
    // A, meets the tween being added and is refused.
    for (uint32_t up = TweenManager::IndexOf(sequence); up != kNoSlot;
         up = TweenManager::Slot(up).owner) {
        if (up == childIndex) {
            Log::Warning("A sequence cannot contain itself");
            return false;
        }
    }
    // AddStep needs a finite span, so this must be settled before the tween is measured.
    if (child->loops < 0) {
        Log::Warning("An endless tween cannot be part of a sequence; it plays once");
        child->loops = 1;
    }
    // From here on the manager's update skips the tween, and calls such as Pause or SetDelay on it
    // are refused.
    child->owner = TweenManager::IndexOf(sequence);
    child->playing = true;
    return true;
}

// Call only after Adopt has succeeded. With a duration of 2, appending a tween with delay 0.5 and
// a total of 1 gives a span of 1.5 and a new duration of 3.5. Inserting the same tween at 1 would
// end at 2.5, so 3.5 stays, but lastStart becomes 1.
void AddStep(TweenSlot& seq, double start, const Tween& tween) {
    const TweenSlot& child = *TweenManager::Find(tween);
    SequenceTimeline& timeline = TweenManager::Timeline(seq);
    SequenceItem item;
    item.start = start;
    item.span = child.delay + TweenPlayback::TotalDuration(child);
    item.slot = TweenManager::IndexOf(tween);
    timeline.items.push_back(std::move(item));
    timeline.lastStart = start;
    seq.duration = static_cast<float>(std::max<double>(seq.duration, start + item.span));
}

// Leaves lastStart alone, so a Join after a call-back still lines up with the last tween.
void AddCallback(TweenSlot& seq, double at, std::function<void()> call) {
    SequenceItem item;
    item.start = at;
    item.callback = std::move(call);
    TweenManager::Timeline(seq).items.push_back(std::move(item));
    seq.duration = static_cast<float>(std::max<double>(seq.duration, at));
}

}  // namespace

Sequence Sequence::Create() {
    return Sequence(TweenManager::CreateSequence());
}

Sequence Sequence::Append(Tween tween) {
    // Editable has to be asked first: Adopt changes the tween, which must stay independent when
    // the sequence takes no steps.
    if (TweenSlot* seq = Editable(*this); seq != nullptr && Adopt(*this, tween)) {
        AddStep(*seq, seq->duration, tween);
    }
    return *this;
}

Sequence Sequence::Join(Tween tween) {
    if (TweenSlot* seq = Editable(*this); seq != nullptr && Adopt(*this, tween)) {
        AddStep(*seq, TweenManager::Timeline(*seq).lastStart, tween);
    }
    return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) {
    if (TweenSlot* seq = Editable(*this); seq != nullptr && Adopt(*this, tween)) {
        AddStep(*seq, ValidTime(atSeconds), tween);
    }
    return *this;
}

Sequence Sequence::AppendInterval(float seconds) {
    if (TweenSlot* seq = Editable(*this)) {
        seq->duration += ValidTime(seconds);
    }
    return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> call) {
    if (TweenSlot* seq = Editable(*this)) {
        AddCallback(*seq, seq->duration, std::move(call));
    }
    return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> call) {
    if (TweenSlot* seq = Editable(*this)) {
        AddCallback(*seq, ValidTime(atSeconds), std::move(call));
    }
    return *this;
}
