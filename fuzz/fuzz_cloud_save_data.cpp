// Feeds arbitrary bytes to the saved-game record's FromBytes: it must refuse or give a record
// that survives its own byte form unchanged, never crash.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "persistence/CloudSaveData.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::ClearSinks();
    const auto record = CloudSaveData::FromBytes(std::span<const uint8_t>(data, size));
    if (!record) {
        return 0;
    }
    if (record->coinsCount < 0 || record->fragmentsCount < 0 || record->bonusLevel < 0) {
        std::abort();
    }
    for (const auto& item : record->collectionList) {
        if (item.qty < 0) {
            std::abort();
        }
    }
    const auto again = CloudSaveData::FromBytes(record->ToBytes());
    if (!again || *again != *record) {
        std::abort();
    }
    return 0;
}
