#pragma once
// Internal: how many live tweens each object is bound to, so a kill by target knows at once when an
// object has none (the common case when a block lays its cubes out).

#include <cstddef>
#include <cstdint>
#include <vector>

class Object;

/// Counts per object address; the addresses are only compared, never followed, so an object freed
/// while still counted is harmless: its tweens uncount it as they end.
class TweenTargetCounts {
public:
    /// Room for this many counted objects before the table grows.
    void Reserve(size_t objects);
    void Add(const Object* object);
    void Remove(const Object* object);
    uint32_t Count(const Object* object) const;

private:
    struct Entry {
        const Object* object = nullptr;
        uint32_t count = 0;
    };

    size_t Home(const Object* object) const;
    size_t Find(const Object* object) const;  // its entry, or the empty one where it would go
    void Rehash(size_t size);

    std::vector<Entry> _entries;  // open addressing, a power of two long, at most half full
    size_t _used = 0;
};
