/*
 * Keeps scheduled calls in one unsorted list that the frame loop scans through RunDue. Each entry
 * carries its clock (game time, real time or frame count), its due value and an optional owner.
 * Cancelling only zeroes an entry's id; RunDue skips such entries and erases them at the end of
 * its pass, so positions hold while call-backs run. SecondsUntilNextDue reads the same list to
 * tell how long no frame is needed.
 */
#include "platform/engine/DelayedCall.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/FrameDemand.h"
#include "platform/engine/Time.h"

namespace {

struct Call {
    uint64_t id;
    std::function<void()> call;
    std::weak_ptr<const char> owner;
    // Needed because an empty weak_ptr also reports expired: without it, calls with no owner would
    // be dropped.
    bool hasOwner;
    bool unscaled;
    bool byFrames;
    double due;       // clock value, or the frame count after which it runs
    double interval;  // > 0: repeating
    // Before this clock value a run changes nothing (a repeating call's own hint).
    std::function<double()> quietUntil;
};

struct Scheduler {
    std::vector<Call> calls;
    uint64_t lastId = 0;
};

Scheduler& State() {
    static Scheduler scheduler;
    return scheduler;
}

double Clock(bool unscaled) {
    return unscaled ? Time::unscaledTimeAsDouble() : Time::timeAsDouble();
}

DelayedCallHandle Add(Call call) {
    auto& s = State();
    // Ids start at 1, leaving 0 for empty handles and dead entries; Reset keeps the counter, so an
    // old handle cannot match a newer call.
    call.id = ++s.lastId;
    DelayedCallHandle handle{call.id};
    s.calls.push_back(std::move(call));
    return handle;
}

std::weak_ptr<const char> OwnerToken(const Object* owner) {
    return owner != nullptr ? owner->LifeToken() : std::weak_ptr<const char>();
}

}  // namespace

DelayedCallHandle DelayedCall::After(double seconds, std::function<void()> call,
                                     const Object* owner, bool unscaled) {
    return Add({0,
                std::move(call),
                OwnerToken(owner),
                owner != nullptr,
                unscaled,
                false,
                Clock(unscaled) + std::max(0.0, seconds),
                0,
                {}});
}

DelayedCallHandle DelayedCall::SkipFrames(int frames, std::function<void()> call,
                                          const Object* owner) {
    return Add({0,
                std::move(call),
                OwnerToken(owner),
                owner != nullptr,
                false,
                true,
                static_cast<double>(Time::frameCount() + std::max(0, frames)),
                0,
                {}});
}

DelayedCallHandle DelayedCall::Every(double interval, std::function<void()> call,
                                     const Object* owner, double firstDelay, bool unscaled) {
    // Stays above zero because RunDue takes an interval of 0 for a one-shot call.
    interval = std::max(interval, 1e-6);
    // A negative delay means one full interval; 0 makes the first run due at the next pass.
    double first = firstDelay < 0 ? interval : firstDelay;
    return Add({0,
                std::move(call),
                OwnerToken(owner),
                owner != nullptr,
                unscaled,
                false,
                Clock(unscaled) + first,
                interval,
                {}});
}

void DelayedCall::SetQuietUntil(const DelayedCallHandle& handle,
                                std::function<double()> quietUntil) {
    for (auto& c : State().calls) {
        if (handle && c.id == handle.id) {
            c.quietUntil = std::move(quietUntil);
        }
    }
}

void DelayedCall::Cancel(DelayedCallHandle& handle) {
    if (!handle) {
        return;
    }
    for (auto& c : State().calls) {
        if (c.id == handle.id) {
            // Marked, not erased: a call-back may cancel during RunDue, whose loop relies on
            // indices staying put.
            c.id = 0;
        }
    }
    handle = {};
}

bool DelayedCall::IsPending(const DelayedCallHandle& handle) {
    if (!handle) {
        return false;
    }
    const auto& calls = State().calls;
    return std::any_of(calls.begin(), calls.end(),
                       [&](const Call& c) { return c.id == handle.id; });
}

int DelayedCall::PendingCount() {
    const auto& calls = State().calls;
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [](const Call& c) { return c.id != 0; }));
}

void DelayedCall::RunDue() {
    auto& s = State();
    // Calls scheduled while running wait for the next pass, so a call that reschedules itself
    // with no delay cannot spin this loop forever.
    size_t count = s.calls.size();
    for (size_t i = 0; i < count; ++i) {
        Call& c = s.calls[i];
        if (c.id == 0) {
            continue;
        }
        if (c.hasOwner && c.owner.expired()) {
            c.id = 0;
            continue;
        }
        bool due = c.byFrames ? static_cast<double>(Time::frameCount()) >= c.due
                              : Clock(c.unscaled) + Time::kWaitEpsilon >= c.due;
        if (!due) {
            continue;
        }
        // A copy, since a reallocation during the call would destroy the stored function while it
        // runs.
        std::function<void()> fn = c.call;
        if (c.interval > 0) {
            c.due += c.interval;
            // Catching up after a long frame runs once, not once per missed interval.
            double now = Clock(c.unscaled);
            // With interval 1, due 10 and now 10.4, the next run is 11 and the rhythm holds; with
            // now 13.5, 11 is already past, so it becomes 14.5.
            if (c.due + Time::kWaitEpsilon < now) {
                c.due = now + c.interval;
            }
        } else {
            // Cleared before the call, so inside it IsPending is already false.
            c.id = 0;
        }
        fn();  // may add calls: `s.calls` can reallocate, so `c` is not used after this
    }
    std::erase_if(s.calls, [](const Call& c) { return c.id == 0; });
}

double DelayedCall::SecondsUntilNextDue() {
    double soonest = FrameDemand::kNever;
    for (const Call& c : State().calls) {
        if (c.id == 0 || (c.hasOwner && c.owner.expired())) {
            continue;
        }
        if (c.byFrames) {
            // Frames must pass for the count to advance, so the next one is wanted at once.
            return 0;
        }
        // A repeating call is next needed at its first run that can change something.
        double due = c.due;
        if (c.quietUntil) {
            if (const double quiet = c.quietUntil(); quiet > due) {
                // Rounds up to a whole run: due 10, interval 0.5 and quiet until 11.2 give
                // ceil(2.4) = 3 intervals, so 11.5. The 1e-9 stops rounding noise from adding an
                // interval when the quiet time ends exactly on a run.
                due = quiet == FrameDemand::kNever
                          ? quiet
                          : due + std::ceil((quiet - due) / c.interval - 1e-9) * c.interval;
            }
        }
        if (due == FrameDemand::kNever) {
            continue;
        }
        // Real-time calls need no conversion; game time is stretched by the time scale.
        const double left = due - Clock(c.unscaled);
        soonest =
            std::min(soonest, c.unscaled ? std::max(0.0, left) : FrameDemand::RealSecondsFor(left));
    }
    return soonest;
}

void DelayedCall::Reset() {
    State().calls.clear();
}
