/*
 * Keeps a count per object address in one flat table with linear probing. Add, Remove and Count
 * all locate their entry through Find, whose loop ends only at the object or at an empty entry, so
 * the table must never be empty or full when it runs. Add secures that by growing first; Remove
 * and Count return early on an empty table.
 */
#include "platform/tween/TweenTargetCounts.h"

#include <algorithm>
#include <bit>
#include <utility>

void TweenTargetCounts::Reserve(size_t objects) {
    // Twice the object count leaves half the entries free: 20 objects ask for 40 and get 64. An
    // already larger table is never shrunk.
    size_t size = std::bit_ceil(std::max<size_t>(objects * 2, 16));
    if (size > _entries.size()) {
        Rehash(size);
    }
}

size_t TweenTargetCounts::Home(const Object* object) const {
    // Fibonacci hashing of the address; the low bits are alignment and carry nothing.
    auto bits = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(object) >> 4);
    return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (_entries.size() - 1);
}

size_t TweenTargetCounts::Find(const Object* object) const {
    size_t mask = _entries.size() - 1;
    size_t i = Home(object);
    while (_entries[i].object != nullptr && _entries[i].object != object) {
        i = (i + 1) & mask;
    }
    return i;
}

void TweenTargetCounts::Rehash(size_t size) {
    std::vector<Entry> old = std::exchange(_entries, std::vector<Entry>(size));
    for (const Entry& entry : old) {
        if (entry.object != nullptr) {
            _entries[Find(entry.object)] = entry;
        }
    }
}

void TweenTargetCounts::Add(const Object* object) {
    if (object == nullptr) {
        return;
    }
    // Grows before Find, because a rehash would leave the entry reference dangling. With 16
    // entries the ninth object makes 18 > 16 and the table doubles to 32.
    if ((_used + 1) * 2 > _entries.size()) {
        Rehash(std::max<size_t>(_entries.size() * 2, 16));
    }
    Entry& entry = _entries[Find(object)];
    if (entry.object == nullptr) {
        entry.object = object;
        ++_used;
    }
    ++entry.count;
}

void TweenTargetCounts::Remove(const Object* object) {
    if (object == nullptr || _entries.empty()) {
        return;
    }
    size_t hole = Find(object);
    // Removing an object that was not counted changes nothing, so a count cannot wrap below zero.
    if (_entries[hole].object == nullptr || --_entries[hole].count > 0) {
        return;
    }
    // Deleted by shifting back the entries after it that may sit in its place, so no probe chain is
    // ever broken and no tombstones build up.
    size_t mask = _entries.size() - 1;
    for (size_t j = (hole + 1) & mask; _entries[j].object != nullptr; j = (j + 1) & mask) {
        size_t home = Home(_entries[j].object);
        // An entry may move only if the hole lies on its path from home to j. With the hole at 3
        // and j at 5, home 2 gives 3 >= 2 and it moves; home 4 gives 1 >= 2 and it stays, as a
        // search from 4 would never look at 3. The mask keeps this right across the table's end.
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            _entries[hole] = _entries[j];
            hole = j;
        }
    }
    _entries[hole] = Entry{};
    --_used;
}

uint32_t TweenTargetCounts::Count(const Object* object) const {
    if (object == nullptr || _entries.empty()) {
        return 0;
    }
    // For an unknown object Find stops at an empty entry, whose count is 0.
    return _entries[Find(object)].count;
}
