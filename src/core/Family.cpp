// Names and unlock state of a design family.

#include "core/Family.h"

#include <array>

#include "collection/IUnlockRequirement.h"

// Builds a family's display names step by step and answers whether the family is unlocked. Each
// longer name extends the shorter one and is kept after its first use, with an empty string
// meaning "not built yet".
std::string_view Family::QualityName(Quality quality) {
    static constexpr std::array<std::string_view, 6> kNames = {"Common",    "Rare",   "Epic",
                                                               "Legendary", "Mythic", "Celestial"};
    auto i = static_cast<size_t>(quality);
    // A value outside the table, including a negative one that turns into a huge size_t, gives an
    // empty view.
    return i < kNames.size() ? kNames[i] : std::string_view();
}

const std::string& Family::familyName() const {
    if (_familyName.empty()) {
        _familyName = "Collectables " + std::to_string(index);
    }
    return _familyName;
}

const std::string& Family::displayNameFullNoPlural() const {
    if (_displayNameFullNoPlural.empty()) {
        _displayNameFullNoPlural = displayName;
        if (!displayNameAppend.empty()) {
            _displayNameFullNoPlural += " " + displayNameAppend;
        }
    }
    return _displayNameFullNoPlural;
}

const std::string& Family::displayNameFull() const {
    if (_displayNameFull.empty()) {
        _displayNameFull = displayNameFullNoPlural() + displayNamePluralChar;
    }
    return _displayNameFull;
}

const std::string& Family::displayNameFullWithIndex() const {
    if (_displayNameFullWithIndex.empty()) {
        _displayNameFullWithIndex = displayNameFull();
        // The page number counts from 1: "Gem", "Stone", "s" and index 2 give "Gem Stones 3".
        if (indexedPageName) {
            _displayNameFullWithIndex += " " + std::to_string(index + 1);
        }
    }
    return _displayNameFullWithIndex;
}

void Family::SetIndex(int32_t newIndex) {
    index = newIndex;
    // Only the two names that contain the index are dropped; the others do not depend on it.
    _familyName.clear();
    _displayNameFullWithIndex.clear();
}

bool Family::unlocked() const {
    return !_unlockRequirement || _unlockRequirement->CanUnlock();
}

std::string Family::lockedMessage() const {
    return _unlockRequirement ? _unlockRequirement->lockedMessage() : std::string();
}
