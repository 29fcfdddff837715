/*
 * Holds one-off work in a shared queue until RunPending takes the whole batch and runs it in the
 * order added. The queue has no lock, so calls must not overlap across threads.
 */
#include "platform/engine/QuietWork.h"

#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/ClassState.h"

namespace {

struct Preparation {
    std::function<void()> work;
    std::weak_ptr<const char> owner;
    // An empty weak_ptr also reports expired, so this flag tells work without an owner from work
    // whose owner is gone.
    bool hasOwner = false;
};

std::vector<Preparation>& Queue() {
    static std::vector<Preparation> queue;
    return queue;
}

ClassStateReset resetQueue{[] { Queue().clear(); }};

}  // namespace

void QuietWork::Add(std::function<void()> work, const Object* owner) {
    if (!work) {
        return;
    }
    Queue().push_back({std::move(work),
                       owner != nullptr ? owner->LifeToken() : std::weak_ptr<const char>(),
                       owner != nullptr});
}

bool QuietWork::RunPending() {
    if (Queue().empty()) {
        return false;
    }
    std::vector<Preparation> due;
    // Emptying the queue first lets work call Add without invalidating this loop.
    due.swap(Queue());
    bool ran = false;
    for (Preparation& preparation : due) {
        if (preparation.hasOwner && preparation.owner.expired()) {
            continue;
        }
        preparation.work();
        ran = true;
    }
    return ran;
}

int QuietWork::PendingCount() {
    return static_cast<int>(Queue().size());
}
