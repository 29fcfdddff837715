// Read-only queries of the collection.

#include "collection/Compendium.h"

#include <algorithm>
#include <limits>

#include "core/Cube.h"
#include "core/Family.h"
#include "platform/engine/ClassState.h"

std::map<int32_t, int32_t>& Compendium::Quantities() {
    static std::map<int32_t, int32_t> quantities;
    static ClassStateReset reset{[] { quantities.clear(); }};
    return quantities;
}

int Compendium::CollectedQty(int32_t key) {
    auto& quantities = Quantities();
    auto found = quantities.find(key);
    return found == quantities.end() ? 0 : found->second;
}

int Compendium::EntryCount() {
    return static_cast<int>(Quantities().size());
}

int Compendium::GetCollectedQty(const Cube& cube) {
    return CollectedQty(cube.textureIndex());
}

int Compendium::FamilyMinGemQty(const Family& family) {
    auto& quantities = Quantities();
    const int32_t first = family.index * 16;
    int entries = 0;
    int smallest = std::numeric_limits<int>::max();
    for (auto it = quantities.lower_bound(first); it != quantities.end() && it->first < first + 16;
         ++it) {
        ++entries;
        smallest = std::min(smallest, it->second);
    }
    if (entries < static_cast<int>(family.members.size()) || entries == 0) {
        return 0;
    }
    return smallest;
}

int Compendium::FamiliesMinGemQty(const std::vector<const Family*>& families) {
    if (families.empty()) {
        return 0;
    }
    int smallest = std::numeric_limits<int>::max();
    for (const Family* family : families) {
        smallest = std::min(smallest, FamilyMinGemQty(*family));
    }
    return smallest;
}
