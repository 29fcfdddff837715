// Feeds arbitrary text to the date parser of --now: it must refuse with a message or give an
// instant within the years 1 to 9999 that its own UTC text names again exactly.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/os/Iso8601.h"

namespace {

// "YYYY-MM-DDTHH:MM:SS.fffffffZ" of an instant.
std::string UtcText(UtcTime instant) {
    using namespace std::chrono;
    const auto day = floor<days>(instant);
    const year_month_day date{day};
    const auto time = instant - day;
    const auto h = duration_cast<hours>(time);
    const auto m = duration_cast<minutes>(time - h);
    const auto s = duration_cast<seconds>(time - h - m);
    const auto ticks = (time - h - m - s).count();
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(h.count()),
                  static_cast<int>(m.count()), static_cast<int>(s.count()),
                  static_cast<long long>(ticks));
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto instant = Iso8601::Parse(text, error);
    if (!instant) {
        if (error.empty()) {
            std::abort();  // a refusal always says why
        }
        return 0;
    }
    if (!error.empty()) {
        std::abort();
    }
    const std::string again = UtcText(*instant);
    std::string secondError;
    const auto reparsed = Iso8601::Parse(again, secondError);
    if (!reparsed || *reparsed != *instant) {
        std::abort();
    }
    return 0;
}
