// Laying out the picture search block from a few designs.

#include "core/PictureSearchGameBlock.h"

#include "core/CubesCollection.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"

// Draws the pairs of a block from a few unlocked families and leaves their placing to
// PlaceCubePairs. The old pairs and cubes are dropped first, so a failed layout leaves both lists
// empty. The families are then used up in random order, each adding its share to cubePairs.
bool PictureSearchGameBlock::LayoutCubes(const Vector3& origin) {
    transform().SetPosition(origin);
    cubePairs.clear();
    cubes.clear();
    auto families = CubesCollection::UnlockedFamiliesSelection(kFamilyCount);
    if (!cubesCollection || families.empty()) {
        Log::Error("No unlocked family to draw the cubes of a block from");
        return false;
    }
    // Divides by the number of families actually returned, not by kFamilyCount.
    const int perFamily =
        CubesCollection::PairsPerFamily(totalCubes, static_cast<int>(families.size()));
    while (!families.empty()) {
        auto pick = static_cast<size_t>(Random::Range(0, static_cast<int>(families.size())));
        auto drawn = cubesCollection->GetFamilyLimitedCubesForGameBlock(
            *families[pick], kDesignsPerFamily, perFamily);
        cubePairs.insert(cubePairs.end(), drawn.begin(), drawn.end());
        // Removing the family keeps it from being drawn twice and lets the loop end.
        families.erase(families.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    PlaceCubePairs();
    return true;
}
