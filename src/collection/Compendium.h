#pragma once
// The player's collection of designs: how many of each design the player holds.

#include <cstdint>
#include <map>
#include <vector>

class Cube;
class Family;

/// Class-wide collection, keyed by design (family index x 16 + member index). It starts empty;
/// the queries below read it only.
class Compendium {
public:
    /// How many of this design the player holds (0 without an entry).
    static int GetCollectedQty(const Cube& cube);
    /// The smallest count over the family's designs; 0 while some design has no entry.
    static int FamilyMinGemQty(const Family& family);
    /// The smallest `FamilyMinGemQty` over `families`; 0 for none.
    static int FamiliesMinGemQty(const std::vector<const Family*>& families);
    /// The count held under one collection key (0 without an entry).
    static int CollectedQty(int32_t key);
    /// How many entries the collection has.
    static int EntryCount();

private:
    static std::map<int32_t, int32_t>& Quantities();
};
