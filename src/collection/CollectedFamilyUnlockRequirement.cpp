// The rule that ties a family to one earlier family.

#include "collection/CollectedFamilyUnlockRequirement.h"

#include "collection/Compendium.h"
#include "core/CubesCollection.h"

namespace {
// Null when there is no catalogue or the index lies outside it. The catalogue keeps ownership of
// the family returned.
const Family* RequiredFamily(int index) {
    auto collection = CubesCollection::Instance();
    if (!collection || index < 0 || index >= static_cast<int>(collection->families.size())) {
        return nullptr;
    }
    return collection->families[static_cast<size_t>(index)].get();
}
}  // namespace

bool CollectedFamilyUnlockRequirement::CanUnlock() const {
    const Family* family = RequiredFamily(requiredFamilyIndex);
    // The null test keeps the page locked for an index that names no family, even with a
    // `requiredAmount` of 0.
    return family != nullptr && Compendium::FamilyMinGemQty(*family) >= requiredAmount;
}

const std::string& CollectedFamilyUnlockRequirement::lockedMessage() const {
    const Family* family = RequiredFamily(requiredFamilyIndex);
    // Every call rewrites the same buffer, so text read through an earlier reference changes too.
    _message.clear();
    _message += "Collect at least ";
    _message += std::to_string(requiredAmount);
    _message += " each of every ";
    _message += family != nullptr ? family->displayNameFullNoPlural() : std::string();
    _message += " to unlock this page.";
    return _message;
}
