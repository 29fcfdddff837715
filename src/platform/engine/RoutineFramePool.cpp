#include "platform/engine/RoutineFramePool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define LUSTRANE_POISON(block, size) ASAN_POISON_MEMORY_REGION(block, size)
#define LUSTRANE_UNPOISON(block, size) ASAN_UNPOISON_MEMORY_REGION(block, size)
#else
#define LUSTRANE_POISON(block, size) ((void)(block), (void)(size))
#define LUSTRANE_UNPOISON(block, size) ((void)(block), (void)(size))
#endif

namespace {

// Frames are rounded up to a multiple of kGranule; larger ones than the biggest class always
// come from the heap (routines that big are rare and not started every frame).
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB

std::size_t ClassOf(std::size_t size) {
    return (size + kGranule - 1) / kGranule;
}

// Per thread, so routines made off the main thread need no lock; a block freed on another
// thread than it was made on just joins that thread's list. Kept blocks are poisoned for the
// address sanitizer, so a use of an ended routine's frame is still caught.
thread_local bool listsGone = false;

struct Lists {
    std::array<std::vector<void*>, kClasses + 1> kept;
    ~Lists() {
        // Frames freed later in this thread's exit go straight back to the heap.
        listsGone = true;
        for (std::size_t c = 1; c <= kClasses; ++c) {
            for (void* block : kept[c]) {
                LUSTRANE_UNPOISON(block, c * kGranule);
                ::operator delete(block);
            }
        }
    }
};

Lists* ThreadLists() {
    if (listsGone) {
        return nullptr;
    }
    thread_local Lists lists;
    return &lists;
}

}  // namespace

void* RoutineFramePool::Allocate(std::size_t size) {
    const std::size_t c = ClassOf(size);
    Lists* lists = ThreadLists();
    if (c == 0 || c > kClasses || lists == nullptr) {
        return ::operator new(size);
    }
    std::vector<void*>& kept = lists->kept[c];
    if (!kept.empty()) {
        void* block = kept.back();
        kept.pop_back();
        LUSTRANE_UNPOISON(block, c * kGranule);
        return block;
    }
    return ::operator new(c* kGranule);
}

void RoutineFramePool::Free(void* frame, std::size_t size) noexcept {
    if (frame == nullptr) {
        return;
    }
    const std::size_t c = ClassOf(size);
    Lists* lists = ThreadLists();
    if (c == 0 || c > kClasses || lists == nullptr) {
        ::operator delete(frame);
        return;
    }
    std::vector<void*>& kept = lists->kept[c];
    try {
        kept.push_back(frame);
    } catch (const std::bad_alloc&) {
        ::operator delete(frame);
        return;
    }
    LUSTRANE_POISON(frame, c * kGranule);
}

std::size_t RoutineFramePool::KeptBlocks() {
    std::size_t n = 0;
    const Lists* lists = ThreadLists();
    if (lists == nullptr) {
        return 0;
    }
    for (const auto& kept : lists->kept) {
        n += kept.size();
    }
    return n;
}
