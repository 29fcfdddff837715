// The rule that ties a family to a whole grade of families.

#include "collection/CollectedQualityUnlockRequirement.h"

#include "collection/Compendium.h"
#include "core/CubesCollection.h"

bool CollectedQualityUnlockRequirement::CanUnlock() const {
    // The lowest count across the grade decides: families at 2 and 5 give 2. A grade without
    // families gives 0 and so stays locked for any positive `requiredAmount`.
    return Compendium::FamiliesMinGemQty(
               CubesCollection::GetFamilies(requiredFamilyQuality, true)) >= requiredAmount;
}

const std::string& CollectedQualityUnlockRequirement::lockedMessage() const {
    // The buffer is shared by successive reads, so copy the text to keep it.
    _message.clear();
    _message += "Collect at least ";
    _message += std::to_string(requiredAmount);
    _message += " each of every ";
    _message += Family::QualityName(requiredFamilyQuality);
    _message += " star family to unlock this page.";
    return _message;
}
