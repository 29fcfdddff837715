#pragma once
// Opens a family once every family of one grade has been collected often enough.

#include <string>

#include "collection/IUnlockRequirement.h"
#include "core/Family.h"

/// Met when every family of `requiredFamilyQuality` (locked ones too) has at least
/// `requiredAmount` of each of its designs in the collection.
class CollectedQualityUnlockRequirement final : public IUnlockRequirement {
public:
    Family::Quality requiredFamilyQuality = Family::Quality::Common;
    int requiredAmount = 1;

    /// True when the least collected design of that grade reaches `requiredAmount`.
    bool CanUnlock() const override;
    /// "Collect at least N each of every <grade> star family to unlock this page."
    const std::string& lockedMessage() const override;

private:
    // Built anew on every read into room for 200 characters, so reading allocates nothing.
    mutable std::string _message = std::string(200, '\0');
};
