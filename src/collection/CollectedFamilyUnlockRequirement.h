#pragma once
// Opens a family once every design of another family has been collected often enough.

#include <string>

#include "collection/IUnlockRequirement.h"

/// Met when the family at `requiredFamilyIndex` of the catalogue has at least `requiredAmount`
/// of each of its designs in the collection.
class CollectedFamilyUnlockRequirement final : public IUnlockRequirement {
public:
    int requiredFamilyIndex = 0;
    int requiredAmount = 1;

    /// True when the required family's least collected design reaches `requiredAmount`.
    bool CanUnlock() const override;
    /// "Collect at least N each of every <family> to unlock this page."
    const std::string& lockedMessage() const override;

private:
    // Built anew on every read into room for 200 characters, so reading allocates nothing.
    mutable std::string _message = std::string(200, '\0');
};
