#pragma once
// List helpers: shuffling any random-access list in place with the game's random generator.

#include <climits>
#include <iterator>
#include <ranges>
#include <stdexcept>
#include <utility>

#include "platform/engine/Random.h"

/// Class-wide list utilities.
class IListExtensions {
public:
    /// Shuffles `list` in place (Fisher-Yates from the front), drawing from `Random`, so a
    /// seeded run shuffles the same way every time. Throws std::length_error for a list too
    /// long for the generator's int range.
    template <std::ranges::random_access_range List>
    requires std::ranges::sized_range<List> &&
        std::indirectly_swappable<std::ranges::iterator_t<List>>
    static void Shuffle(List& list) {
        auto size = std::ranges::size(list);
        if (size > static_cast<decltype(size)>(INT_MAX)) {
            throw std::length_error("Shuffle: the list has more elements than an int can count");
        }
        const int n = static_cast<int>(size);
        auto first = std::ranges::begin(list);
        for (int i = 0; i < n - 1; ++i) {
            // j from i to n - 1 inclusive: every element left may land at i, itself included.
            int j = Random::Range(i, n);
            std::ranges::iter_swap(first + i, first + j);
        }
    }
};
