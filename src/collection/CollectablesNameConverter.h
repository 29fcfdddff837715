#pragma once
// Renames collection entries saved under a family's former name to its current one.

#include <string>
#include <vector>

#include "collection/CollectedItem.h"
#include "platform/engine/Component.h"

/// Sits beside the compendium; the import asks it before matching entries to families.
class CollectablesNameConverter final : public Component {
public:
    /// Former family names; position i was the family now named "Collectables i".
    std::vector<std::string> oldNames;

    /// Renames every entry whose family name matches no family and is a former name; other
    /// unknown names are logged and left for the import to skip.
    void ConvertNames(std::vector<CollectedItem>& list) const;

protected:
    bool WantsFrameCallbacks() const override { return false; }
};
