// Maps former family names onto "Collectables <position>".

#include "collection/CollectablesNameConverter.h"

#include <algorithm>

#include "core/CubesCollection.h"
#include "platform/engine/Log.h"

void CollectablesNameConverter::ConvertNames(std::vector<CollectedItem>& list) const {
    for (auto& item : list) {
        // Names that already match a family are left alone, so converting a list twice does no
        // harm.
        if (CubesCollection::GetFamily(item.familyName)) {
            continue;
        }
        auto found = std::find(oldNames.begin(), oldNames.end(), item.familyName);
        if (found == oldNames.end()) {
            Log::Warning("DBUG: CollectablesNameConverter unhandled name conversion: " +
                         item.familyName);
            continue;
        }
        // The position in `oldNames` gives the new number: the third former name, at position 2,
        // becomes "Collectables 2", so reordering that list would send entries to the wrong
        // family.
        std::string newName = "Collectables " + std::to_string(found - oldNames.begin());
        Log::Info("DBUG: Renamed " + item.familyName + " to " + newName);
        item.familyName = std::move(newName);
    }
}
