#include "platform/prefs/PlayerPrefs.h"

#include <mutex>
#include <utility>

#include "platform/engine/ClassState.h"
#include "platform/engine/Log.h"

namespace {

struct PlayerPrefsState {
    std::mutex mutex;
    std::shared_ptr<PreferenceStore> store = std::make_shared<PreferenceStore>();
};

PlayerPrefsState& State() {
    // The log's state must outlive this one: a file store may log while saving at exit.
    // Touching the log first constructs it first, so it is destroyed after this state.
    static bool logReady = (Log::MinimumLevel(), true);
    (void)logReady;
    static PlayerPrefsState state;
    return state;
}

std::shared_ptr<PreferenceStore> Current() {
    auto& state = State();
    std::lock_guard lock(state.mutex);
    return state.store;
}

ClassStateReset resetPlayerPrefs{[] { PlayerPrefs::SetStore(nullptr); }};

}  // namespace

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return Current()->GetInt(key, defaultValue);
}
void PlayerPrefs::SetInt(std::string_view key, int value) {
    Current()->SetInt(key, value);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Current()->GetFloat(key, defaultValue);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Current()->SetFloat(key, value);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Current()->GetString(key, defaultValue);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Current()->SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Current()->HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Current()->DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Current()->DeleteAll();
}
bool PlayerPrefs::Save() {
    return Current()->Save();
}

void PlayerPrefs::SetStore(std::shared_ptr<PreferenceStore> store) {
    if (store == nullptr) {
        store = std::make_shared<PreferenceStore>();
    }
    auto& state = State();
    std::shared_ptr<PreferenceStore> previous;
    {
        std::lock_guard lock(state.mutex);
        previous = std::exchange(state.store, std::move(store));
    }
    // `previous` is released here, outside the lock: its destructor may save to its file.
}

std::shared_ptr<PreferenceStore> PlayerPrefs::Store() {
    return Current();
}
