#pragma once
// Small catalogues built in code, for tests that need a known set of families.

#include <memory>
#include <string>

#include "collection/CollectedQualityUnlockRequirement.h"
#include "core/Cube.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Prefab.h"
#include "platform/gfx/CubeRenderer.h"

namespace cataloguetest {

/// A family of `memberCount` designs; `locked` gives it a rule no empty collection meets.
inline std::shared_ptr<Family> MakeFamily(const std::string& name, int memberCount,
                                          bool locked = false) {
    auto family = std::make_shared<Family>();
    family->displayName = name;
    for (int m = 0; m < memberCount; ++m) {
        family->members.push_back(
            std::make_shared<Prefab>(Prefab{name + " " + std::to_string(m), [](GameObject& root) {
                                                root.AddComponent<CubeRenderer>();
                                                root.AddComponent<Cube>();
                                            }}));
    }
    if (locked) {
        auto rule = std::make_shared<CollectedQualityUnlockRequirement>();
        rule->requiredFamilyQuality = Family::Quality::Common;
        family->_unlockRequirement = rule;
    }
    return family;
}

/// Installs a catalogue of the given families as the one instance.
inline std::shared_ptr<CubesCollection> Install(std::vector<std::shared_ptr<Family>> families) {
    auto collection = std::make_shared<CubesCollection>();
    collection->families = std::move(families);
    CubesCollection::SetInstance(collection);
    return collection;
}

}  // namespace cataloguetest
