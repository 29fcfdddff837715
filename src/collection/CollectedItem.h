#pragma once
// One design the player has obtained: its family, member index, discovery date and count.

#include <cstdint>
#include <string>

#include "persistence/DateTime.h"

class Cube;

/// A plain record; its field order is the member order of every stored text it appears in.
struct CollectedItem {
    /// The family's identity name ("Collectables <index>").
    std::string familyName;
    /// The member index within the family (not the family's index).
    int32_t familyIndex = 0;
    /// Packed date (local kind, midnight) of the first time the design was obtained.
    int64_t _dateDiscovered = 0;
    /// How many the player holds.
    int32_t qty = 0;

    /// A new entry for the cube's design: count 0, discovered today.
    static CollectedItem FromCube(const Cube& cube);
    /// The discovery date as a date (0001-01-01 for a value that holds none).
    DateTime dateDiscovered() const;

    friend bool operator==(const CollectedItem&, const CollectedItem&) = default;
};
