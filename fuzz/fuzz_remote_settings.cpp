// Feeds arbitrary text to the remote settings answer: it must be taken or refused, never crash,
// and whatever it leaves in force must survive its own JSON form unchanged.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/RemoteConfigManager.h"
#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Log::ClearSinks();
    ClassState::ResetAll();
    RemoteConfigManager::Init();
    RemoteConfigManager::FetchCompleted(
        ConfigOrigin::Remote, std::string_view(reinterpret_cast<const char*>(data), size));
    const auto json = RemoteConfigManager::settings().ToJson();
    RemoteConfigSettings copy;
    copy.OverwriteFromJson(json);
    if (copy.ToJson() != json) {
        std::abort();
    }
    return 0;
}
