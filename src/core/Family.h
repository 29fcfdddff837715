#pragma once
// A family of cube designs in the catalogue: its names, grade, multipliers and unlock rule.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

class IUnlockRequirement;
struct Prefab;

/// One row of the design atlas: up to 16 designs sharing a grade and a look.
class Family {
public:
    /// The grade of a family.
    enum class Quality : int32_t {
        Common = 0,
        Rare = 1,
        Epic = 2,
        Legendary = 3,
        Mythic = 4,
        Celestial = 5
    };
    /// The grade's name as the player reads it ("Common" ... "Celestial").
    static std::string_view QualityName(Quality quality);

    std::string displayName;
    std::string displayNameAppend;
    std::string displayNamePluralChar = "s";
    bool indexedPageName = false;
    /// Position in the catalogue, set as soon as the catalogue is read.
    int32_t index = 0;
    Quality quality = Quality::Common;
    Color qualityColor = Color::White();
    /// Null: always unlocked.
    std::shared_ptr<IUnlockRequirement> _unlockRequirement;
    float scoreBonusMultiplier = 1;
    float coinCostMultiplier = 1;
    float fragmentCostMultiplier = 1;
    /// Path of the family's icon picture.
    std::string compendiumIcon;
    /// One template per design, in member order (the position is the member index).
    std::vector<std::shared_ptr<const Prefab>> members;

    /// "Collectables <index>": the family's identity everywhere.
    const std::string& familyName() const;
    /// The name and its appended word, without the plural ending.
    const std::string& displayNameFullNoPlural() const;
    /// The full (plural) name.
    const std::string& displayNameFull() const;
    /// The full name, with the page number when `indexedPageName`.
    const std::string& displayNameFullWithIndex() const;
    /// Moves the family to catalogue position `newIndex`; the names built from it follow.
    void SetIndex(int32_t newIndex);
    /// True without a rule, otherwise whether the rule is met.
    bool unlocked() const;
    /// The rule's message, or "" without a rule.
    std::string lockedMessage() const;

private:
    // Built on first use and kept, as the names never change once the pool is built.
    mutable std::string _familyName;
    mutable std::string _displayNameFullNoPlural;
    mutable std::string _displayNameFull;
    mutable std::string _displayNameFullWithIndex;
};
