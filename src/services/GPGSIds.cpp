/*
 * Translates between constant names and service identifiers by a front-to-back search of one
 * table. That table is the sign-in manager's once it is filled, and until then a cached one built
 * on first use.
 */
#include "services/GPGSIds.h"

#include <optional>

#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"
#include "services/GPGManager.h"

namespace Brisko::GPG {

namespace {

// Read once when no sign-in manager has built the table yet (tools and tests without a scene).
std::optional<std::vector<GPGManager::GPGConstant>>& Fallback() {
    static std::optional<std::vector<GPGManager::GPGConstant>> table;
    return table;
}

const ClassStateReset kReset{[] { Fallback().reset(); }};

const std::vector<GPGManager::GPGConstant>& Table() {
    // Tested on each lookup, so searches move to the manager's table as soon as it has entries,
    // even if the fallback was built earlier.
    if (!GPGManager::GPGConstants().empty()) {
        return GPGManager::GPGConstants();
    }
    if (!Fallback()) {
        Fallback() = GPGManager::GetGPGSConstants();
    }
    return *Fallback();
}

}  // namespace

std::string GPGSId::id() const {
    std::string id = GPGSIds::IdOf(_name);
    if (id.empty()) {
        Log::Error("DBug: No Play Games identifier for '" + std::string(_name) + "'");
    }
    return id;
}

std::string GPGSIds::IdOf(std::string_view constantName) {
    for (const auto& [name, id] : Table()) {
        if (name == constantName) {
            return id;
        }
    }
    return {};
}

// If two constants share an identifier, the one earlier in the table is returned.
std::string GPGSIds::NameOf(std::string_view id) {
    for (const auto& [name, value] : Table()) {
        if (value == id) {
            return name;
        }
    }
    return {};
}

}  // namespace Brisko::GPG
