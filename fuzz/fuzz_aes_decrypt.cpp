// Feeds arbitrary text to the text cipher's Decrypt: it must answer or refuse, never crash.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "persistence/AES.h"

namespace {

// The password the seed corpus was enciphered with, so that seeds reach the plain-text path.
constexpr std::string_view kPassword = "fuzz-password";

bool EndsWithNul(const std::string& text) {
    return !text.empty() && text.back() == '\0';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const std::string_view password : {kPassword, std::string_view{}}) {
        const auto plain = AES::Decrypt(text, password);
        if (plain && EndsWithNul(*plain)) {
            std::abort();
        }
    }
    return 0;
}
