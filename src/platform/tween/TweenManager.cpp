#include "platform/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "platform/engine/ClassState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameDemand.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenPlayback.h"
#include "platform/tween/TweenTargetCounts.h"
#include "platform/tween/TweenValues.h"

namespace {

// Slots live in fixed-size chunks so that growing the pool never moves a slot that a running
// call-back is looking at.
constexpr uint32_t kChunkBits = 8;
constexpr uint32_t kChunkSize = 1u << kChunkBits;
constexpr size_t kStepsPerSequence = 16;

struct ManagerState {
    std::vector<std::unique_ptr<TweenSlot[]>> chunks;
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> active;  // top-level slots in creation order, plus recently nested
    std::vector<std::unique_ptr<SequenceTimeline>> timelines;
    std::vector<uint32_t> freeTimelines;
    // Every live slot, nested ones included, in no particular order: the kill-many operations
    // walk this instead of the whole pool, which is mostly idle room.
    std::vector<uint32_t> liveSlots;
    TweenTargetCounts targetCounts;  // of the live slots' targets and their objects
    std::vector<Tween> doomed;       // reused by the kill-many operations
    int tweenCapacity = 0;
    int sequenceCapacity = 0;
    bool sized = false;
    bool updating = false;
    bool hookInstalled = false;
    FrameHookHandle hook;
};

ManagerState& State() {
    static ManagerState state;
    return state;
}

ClassStateReset resetTweens{[] { TweenManager::Reset(); }};

uint32_t SlotCount() {
    return static_cast<uint32_t>(State().chunks.size()) * kChunkSize;
}

void AddChunk() {
    auto& s = State();
    uint32_t first = SlotCount();
    s.chunks.push_back(std::make_unique<TweenSlot[]>(kChunkSize));
    // Pushed high to low so that the lowest index is handed out first.
    for (uint32_t i = kChunkSize; i > 0; --i) {
        s.freeSlots.push_back(first + i - 1);
    }
    s.active.reserve(SlotCount());
    s.liveSlots.reserve(SlotCount());
    s.targetCounts.Reserve(SlotCount());
}

void AddTimeline() {
    auto& s = State();
    auto timeline = std::make_unique<SequenceTimeline>();
    timeline->items.reserve(kStepsPerSequence);
    s.freeTimelines.push_back(static_cast<uint32_t>(s.timelines.size()));
    s.timelines.push_back(std::move(timeline));
}

void EnsureSized() {
    if (!State().sized) {
        TweenManager::SetCapacity(TweenManager::kDefaultTweenCapacity,
                                  TweenManager::kDefaultSequenceCapacity);
    }
}

/// Returns slots that were killed or nested to the right places; only between updates, since
/// the update walks the list by index.
void Compact() {
    auto& s = State();
    std::erase_if(s.active, [&s](uint32_t index) {
        TweenSlot& slot = TweenManager::Slot(index);
        if (slot.freePending || (!slot.alive && slot.owner == kNoSlot)) {
            slot.freePending = false;
            slot.listed = false;
            s.freeSlots.push_back(index);
            return true;
        }
        if (slot.owner != kNoSlot) {
            slot.listed = false;  // its sequence runs it from now on
            return true;
        }
        return false;
    });
}

/// Gives a dead slot back to the pool (at the next list pass if it is still listed).
void FreeSlot(uint32_t index) {
    TweenSlot& slot = TweenManager::Slot(index);
    slot.owner = kNoSlot;
    if (slot.listed) {
        slot.freePending = true;
    } else {
        State().freeSlots.push_back(index);
    }
}

uint32_t AllocateSlot() {
    auto& s = State();
    EnsureSized();
    if (s.freeSlots.empty() && !s.updating) {
        Compact();
    }
    if (s.freeSlots.empty()) {
        int before = s.tweenCapacity;
        AddChunk();
        s.tweenCapacity = static_cast<int>(SlotCount());
        Log::Warning(fmt::format("Tween capacity of {} exceeded; the pool grows to {}", before,
                                 s.tweenCapacity));
    }
    uint32_t index = s.freeSlots.back();
    s.freeSlots.pop_back();
    TweenSlot& slot = TweenManager::Slot(index);
    uint32_t generation = slot.generation;
    slot = TweenSlot{};
    slot.generation = generation;
    slot.alive = true;
    slot.listed = true;
    slot.countFromFrame = Time::frameCount();
    s.active.push_back(index);
    slot.livePosition = static_cast<uint32_t>(s.liveSlots.size());
    s.liveSlots.push_back(index);
    FrameDemand::Within(0);  // a new tween starts moving at the next frame
    if (!s.hookInstalled) {
        // Engine::ResetAll drops every hook, so the hook is put back with the first new tween.
        s.hook = Engine::AddFrameHook(FramePhase::Tweens, [] { TweenManager::Update(); });
        s.hookInstalled = true;
    }
    return index;
}

/// Takes a slot that is being killed off the live list (the last entry fills its place).
void Unlist(TweenSlot& slot) {
    auto& s = State();
    uint32_t moved = s.liveSlots.back();
    s.liveSlots[slot.livePosition] = moved;
    TweenManager::Slot(moved).livePosition = slot.livePosition;
    s.liveSlots.pop_back();
}

/// Kill order is pool order, whichever way the live list was walked.
void SortByIndex(std::vector<Tween>& tweens) {
    std::sort(tweens.begin(), tweens.end(), [](const Tween& a, const Tween& b) {
        return TweenManager::IndexOf(a) < TweenManager::IndexOf(b);
    });
}

bool TargetGone(const TweenSlot& slot) {
    return slot.target != nullptr && slot.targetLife.expired();
}

bool MatchesTarget(const TweenSlot& slot, const Object& target) {
    return slot.alive && !TargetGone(slot) &&
           (slot.target == &target || static_cast<const Object*>(slot.targetObject) == &target);
}

}  // namespace

TweenSlot& TweenManager::Slot(uint32_t index) {
    return State().chunks[index >> kChunkBits][index & (kChunkSize - 1)];
}

SequenceTimeline& TweenManager::Timeline(const TweenSlot& sequence) {
    return *State().timelines[sequence.sequence];
}

TweenSlot* TweenManager::Find(const Tween& handle) {
    if (handle._generation == 0 || handle._index >= SlotCount()) {
        return nullptr;
    }
    TweenSlot& slot = Slot(handle._index);
    return (slot.alive && slot.generation == handle._generation) ? &slot : nullptr;
}

Tween TweenManager::Create(TweenProperty property, TweenValueKind kind, float duration) {
    if (!(duration >= 0) || !std::isfinite(duration)) {
        Log::Warning(
            fmt::format("Tween duration {} is not a number of seconds; using 0", duration));
        duration = 0;
    }
    uint32_t index = AllocateSlot();
    TweenSlot& slot = Slot(index);
    slot.property = property;
    slot.kind = kind;
    slot.duration = duration;
    return Tween(index, slot.generation);
}

Tween TweenManager::CreateSequence() {
    auto& s = State();
    EnsureSized();
    uint32_t index = AllocateSlot();
    if (s.freeTimelines.empty()) {
        int before = s.sequenceCapacity;
        AddTimeline();
        s.sequenceCapacity = static_cast<int>(s.timelines.size());
        Log::Warning(fmt::format("Sequence capacity of {} exceeded; the pool grows to {}", before,
                                 s.sequenceCapacity));
    }
    uint32_t timeline = s.freeTimelines.back();
    s.freeTimelines.pop_back();
    s.timelines[timeline]->inUse = true;
    TweenSlot& slot = Slot(index);
    slot.property = TweenProperty::Sequence;
    slot.ease = Ease::Linear;
    slot.easeParameter = EaseCurve::DefaultParameter(Ease::Linear);
    slot.sequence = timeline;
    return Tween(index, slot.generation);
}

void TweenManager::KillSlot(uint32_t index, bool callOnKill) {
    auto& s = State();
    TweenSlot& slot = Slot(index);
    if (!slot.alive) {
        return;
    }
    slot.alive = false;
    slot.playing = false;
    slot.generation = slot.generation + 1 == 0 ? 1 : slot.generation + 1;
    Unlist(slot);
    std::function<void()> onKill;
    if (callOnKill) {
        onKill = std::move(slot.onKill);
    }
    // Dropped now so that what the call-backs hold on to is released with the tween.
    slot.onKill = nullptr;
    slot.onComplete = nullptr;
    slot.onUpdate = nullptr;
    slot.access = std::monostate{};
    s.targetCounts.Remove(slot.target);
    s.targetCounts.Remove(slot.targetObject);
    slot.targetLife.reset();
    slot.target = nullptr;
    slot.targetObject = nullptr;
    slot.transform = nullptr;
    if (slot.sequence != kNoSlot) {
        SequenceTimeline& timeline = *s.timelines[slot.sequence];
        for (SequenceItem& item : timeline.items) {
            if (item.slot != kNoSlot) {
                KillSlot(item.slot, false);
                FreeSlot(item.slot);
            }
        }
        timeline.items.clear();  // keeps its room for the next sequence
        timeline.lastStart = 0;
        timeline.loop = 0;
        timeline.local = 0;
        timeline.entered = false;
        timeline.inUse = false;
        s.freeTimelines.push_back(slot.sequence);
        slot.sequence = kNoSlot;
    }
    if (!slot.listed && slot.owner == kNoSlot) {
        FreeSlot(index);
    }
    if (onKill) {
        onKill();
    }
}

void TweenManager::CompleteAndKill(uint32_t index) {
    TweenSlot& slot = Slot(index);
    uint32_t generation = slot.generation;
    if (slot.owner == kNoSlot) {
        TweenPlayback::Complete(index);
    }
    if (slot.alive && slot.generation == generation) {
        KillSlot(index, true);
    }
}

void TweenManager::SettleOtherPunches(const TweenSlot& punch) {
    auto& s = State();
    // Backwards, because a kill moves the last live slot into the killed one's place; a punch is
    // never a sequence, so each kill takes exactly one slot off the list.
    for (size_t position = s.liveSlots.size(); position > 0; --position) {
        uint32_t i = s.liveSlots[position - 1];
        TweenSlot& other = Slot(i);
        if (&other != &punch && other.alive && other.started &&
            other.property == TweenProperty::PunchScale && other.transform == punch.transform &&
            !TargetGone(other)) {
            TweenValues::Apply(other, 0, 0);
            KillSlot(i, false);
        }
    }
}

void TweenManager::SetTarget(TweenSlot& slot, const Object& target) {
    auto& s = State();
    s.targetCounts.Remove(slot.target);
    s.targetCounts.Remove(slot.targetObject);
    slot.target = &target;
    slot.targetLife = target.LifeToken();
    const auto* component = dynamic_cast<const Component*>(&target);
    slot.targetObject = component != nullptr ? &component->gameObject() : nullptr;
    s.targetCounts.Add(slot.target);
    s.targetCounts.Add(slot.targetObject);
}

void TweenManager::SetCapacity(int tweens, int sequences) {
    auto& s = State();
    s.sized = true;
    tweens = std::max(0, tweens);
    sequences = std::max(0, sequences);
    // Sequences take a slot each as well as a timeline.
    while (SlotCount() < static_cast<uint32_t>(tweens + sequences)) {
        AddChunk();
    }
    while (s.timelines.size() < static_cast<size_t>(sequences)) {
        AddTimeline();
    }
    s.tweenCapacity = std::max(s.tweenCapacity, static_cast<int>(SlotCount()));
    s.sequenceCapacity = std::max(s.sequenceCapacity, static_cast<int>(s.timelines.size()));
    s.freeSlots.reserve(SlotCount());
    s.freeTimelines.reserve(s.timelines.size());
    s.doomed.reserve(SlotCount());
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    auto& s = State();
    s.doomed.clear();
    if (s.targetCounts.Count(&target) == 0) {
        return 0;  // no live tween is bound to it: nothing to walk
    }
    for (uint32_t i : s.liveSlots) {
        if (MatchesTarget(Slot(i), target)) {
            s.doomed.push_back(Tween(i, Slot(i).generation));
        }
    }
    SortByIndex(s.doomed);
    return KillListed(complete);
}

int TweenManager::KillAll(bool complete) {
    auto& s = State();
    s.doomed.clear();
    for (uint32_t i : s.liveSlots) {
        const TweenSlot& slot = Slot(i);
        if (slot.owner == kNoSlot) {
            s.doomed.push_back(Tween(i, slot.generation));
        }
    }
    SortByIndex(s.doomed);
    return KillListed(complete);
}

int TweenManager::KillListed(bool complete) {
    auto& s = State();
    // Matched first and killed after, by handle: the call-backs run by a kill may create
    // tweens in freed slots, and those must survive.
    std::vector<Tween> doomed = std::move(s.doomed);
    s.doomed.clear();
    int killed = 0;
    for (const Tween& tween : doomed) {
        if (Find(tween) == nullptr) {
            continue;  // went with a sequence killed before it, or killed by a call-back
        }
        ++killed;
        if (complete) {
            CompleteAndKill(tween._index);
        } else {
            KillSlot(tween._index, true);
        }
    }
    doomed.clear();
    if (s.doomed.capacity() < doomed.capacity()) {
        s.doomed = std::move(doomed);  // keep the room for the next time
    }
    return killed;
}

int TweenManager::ActiveCount() {
    return static_cast<int>(State().liveSlots.size());
}

void TweenManager::Update() {
    auto& s = State();
    if (s.updating) {
        return;
    }
    s.updating = true;
    bool moving = false;
    int64_t frame = Time::frameCount();
    double scaled = Time::deltaTime();
    double unscaled = Time::unscaledDeltaTime();
    // By index: call-backs may create tweens, which are appended to the list.
    for (size_t i = 0; i < s.active.size(); ++i) {
        uint32_t index = s.active[i];
        TweenSlot& slot = Slot(index);
        if (!slot.alive || slot.owner != kNoSlot) {
            continue;
        }
        if (TargetGone(slot)) {
            KillSlot(index, false);
            continue;
        }
        if (!slot.playing || slot.complete) {
            continue;
        }
        double seconds = slot.countFromFrame >= frame ? 0 : (slot.unscaled ? unscaled : scaled);
        TweenPlayback::Advance(index, seconds);
        // A tween that will move on needs the next frame; one held by a still clock does not.
        if (!moving && (slot.unscaled || Time::timeScale() > 0)) {
            moving = true;
            FrameDemand::Within(0);
        }
    }
    s.updating = false;
    Compact();
}

void TweenManager::Reset() {
    auto& s = State();
    if (s.hookInstalled) {
        Engine::RemoveFrameHook(s.hook);
    }
    s = ManagerState{};
}
