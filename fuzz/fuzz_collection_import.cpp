// Feeds arbitrary stored collection texts to the compendium's load: it must import what it can
// read, never hold a negative count or an entry of a design the catalogue lacks, never crash.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "collection/Compendium.h"
#include "core/CubesCollection.h"
#include "core/Family.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

// Three families of 4, 16 and 1 designs: "Collectables 0" to "Collectables 2".
void InstallCatalogue() {
    auto collection = std::make_shared<CubesCollection>();
    int index = 0;
    for (int members : {4, 16, 1}) {
        auto family = std::make_shared<Family>();
        family->displayName = "Family";
        family->members.resize(static_cast<size_t>(members));
        family->SetIndex(index++);
        collection->families.push_back(family);
    }
    CubesCollection::SetInstance(collection);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::ResetAll();
    Log::ClearSinks();
    InstallCatalogue();
    const std::string text(reinterpret_cast<const char*>(data), size);
    PlayerPrefs::SetString(Compendium::SaveFileName, text);
    Compendium::LoadLocalSavedData();
    for (const auto& item : Compendium::collectionList()) {
        auto family = CubesCollection::GetFamily(item.familyName);
        if (item.qty < 0 || !family || item.familyIndex < 0 ||
            item.familyIndex >= static_cast<int32_t>(family->members.size())) {
            std::abort();
        }
    }
    // A collection that loaded must survive its own save and load unchanged.
    const auto before = Compendium::collectionList();
    Compendium::SaveCompendiumData(false);
    Compendium::LoadLocalSavedData();
    if (Compendium::collectionList() != before) {
        std::abort();
    }
    // The import's pending achievement check is a routine: end it with the input.
    Engine::ResetAll();
    return 0;
}
