/*
 * Keeps one list of enabled drawables per kind: enabling appends, disabling or destruction
 * removes, and _registered makes a repeated call do nothing.
 */
#include "platform/gfx/Drawable.h"

#include <array>

namespace {

struct Registry {
    std::array<std::vector<Drawable*>, 3> lists;
    uint64_t sequence = 0;
};

Registry& State() {
    static Registry registry;
    return registry;
}

}  // namespace

Drawable::~Drawable() {
    Unregister();
}

const std::vector<Drawable*>& Drawable::All(Kind kind) {
    return State().lists[static_cast<size_t>(kind)];
}

void Drawable::OnEnable() {
    if (_registered) {
        return;
    }
    auto& list = State().lists[static_cast<size_t>(_kind)];
    _index = list.size();
    _sequence = ++State().sequence;
    _registered = true;
    list.push_back(this);
}

void Drawable::OnDisable() {
    Unregister();
}

void Drawable::Unregister() {
    if (!_registered) {
        return;
    }
    // Swap-remove keeps leaving O(1) with a thousand cubes in the list.
    auto& list = State().lists[static_cast<size_t>(_kind)];
    // The last entry fills the gap and learns its new position. If the leaver is itself last, it
    // is written onto itself and then popped.
    Drawable* last = list.back();
    list[_index] = last;
    last->_index = _index;
    list.pop_back();
    _registered = false;
}
