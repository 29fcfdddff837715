// Records are stored as text so 64-bit values survive a store that only keeps 32-bit integers.

#include "core/StoredRecord.h"

#include <charconv>
#include <system_error>

int64_t ParseStoredRecord(const std::string& text) {
    int64_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last) {
        return 0;
    }
    return value;
}
