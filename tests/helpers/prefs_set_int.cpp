// Test helper: stores whole numbers in a preference file, as a player's earlier sessions would
// have left them; a VALUE written "text:..." is stored as that text instead.
// Usage: prefs_set_int DB_PATH KEY VALUE [KEY VALUE...]

#include <cstdio>
#include <string>

#include "platform/prefs/PreferenceStore.h"

int main(int argc, char** argv) {
    if (argc < 4 || argc % 2 != 0) {
        std::fprintf(stderr, "usage: prefs_set_int DB_PATH KEY VALUE [KEY VALUE...]\n");
        return 2;
    }
    PreferenceStore store(argv[1]);
    if (store.IsFileUnavailable()) {
        return 1;
    }
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string value = argv[i + 1];
        if (value.starts_with("text:")) {
            store.SetString(argv[i], value.substr(5));
        } else {
            store.SetInt(argv[i], std::stoi(value));
        }
    }
    return store.Close() ? 0 : 1;
}
