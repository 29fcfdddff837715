#include "persistence/AES.h"

#include <algorithm>
#include <array>

#include "BuildSettings.h"
#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/Pbkdf2.h"

namespace {

// The salt and vector used when a caller gives none. They need not be secret: they only make
// the key derivation and the first block differ from other programs' defaults.
constexpr std::string_view kDefaultSalt = BuildSettings::kCipherDefaultSalt;
constexpr std::string_view kDefaultInitialVector = BuildSettings::kCipherDefaultInitialVector;
constexpr int kIterations = 1000;

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::string_view OrDefault(std::string_view given, std::string_view fallback) {
    return given.empty() ? fallback : given;
}

// The key for a password and salt as the caller gave them; empty ones select the built-in ones.
std::optional<SecretBytes> KeyFor(std::string_view password, std::string_view salt) {
    return Pbkdf2::HmacSha1(BytesOf(OrDefault(password, BuildSettings::kCipherDefaultPassword)),
                            BytesOf(OrDefault(salt, kDefaultSalt)), kIterations, AesCbc::kKeySize);
}

// UTF-8 as it reads: each maximal ill-formed part becomes one U+FFFD, so a damaged plain text
// still reaches the caller as valid text.
std::string DecodeUtf8(std::span<const std::uint8_t> bytes) {
    static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    std::string text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            text.push_back(static_cast<char>(lead));
            ++i;
            continue;
        }
        // Continuation bytes needed, and the allowed range of the first of them (which rules
        // out overlong forms, surrogates and code points past U+10FFFF).
        int needed = 0;
        std::uint8_t low = 0x80;
        std::uint8_t high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
        } else if (lead == 0xE0) {
            needed = 2;
            low = 0xA0;
        } else if (lead == 0xED) {
            needed = 2;
            high = 0x9F;
        } else if (lead >= 0xE1 && lead <= 0xEF) {
            needed = 2;
        } else if (lead == 0xF0) {
            needed = 3;
            low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            needed = 3;
        } else if (lead == 0xF4) {
            needed = 3;
            high = 0x8F;
        }
        size_t next = i + 1;
        bool complete = needed > 0;
        for (int k = 0; k < needed; ++k, ++next) {
            if (next >= bytes.size() || bytes[next] < low || bytes[next] > high) {
                complete = false;
                break;
            }
            low = 0x80;
            high = 0xBF;
        }
        if (complete) {
            text.append(reinterpret_cast<const char*>(bytes.data() + i), next - i);
        } else {
            text.append(kReplacement);
        }
        i = next;
    }
    return text;
}

}  // namespace

std::optional<std::string> AES::Encrypt(std::string_view plainText, std::string_view password,
                                        std::string_view salt, std::string_view initialVector) {
    const auto bytes = EncryptToBytes(BytesOf(plainText), password, salt, initialVector);
    if (!bytes) {
        return std::nullopt;
    }
    return Base64::Encode(*bytes);
}

std::optional<std::vector<std::uint8_t>> AES::EncryptToBytes(std::string_view plainText,
                                                             std::string_view password,
                                                             std::string_view salt,
                                                             std::string_view initialVector) {
    return EncryptToBytes(BytesOf(plainText), password, salt, initialVector);
}

std::optional<std::vector<std::uint8_t>> AES::EncryptToBytes(
    std::span<const std::uint8_t> plainTextBytes, std::string_view password, std::string_view salt,
    std::string_view initialVector) {
    const auto key = KeyFor(password, salt);
    if (!key) {
        return std::nullopt;
    }
    return AesCbc::Encrypt256(
        key->Bytes(), BytesOf(OrDefault(initialVector, kDefaultInitialVector)), plainTextBytes);
}

std::optional<std::string> AES::Decrypt(std::string_view cipherText, std::string_view password,
                                        std::string_view salt, std::string_view initialVector) {
    // Text that passed through a URL or form decoder has its "+" turned into spaces.
    std::string base64(cipherText);
    std::replace(base64.begin(), base64.end(), ' ', '+');
    const auto bytes = Base64::Decode(base64);
    if (!bytes) {
        return std::nullopt;
    }
    auto text = Decrypt(std::span<const std::uint8_t>(*bytes), password, salt, initialVector);
    if (text) {
        text->erase(text->find_last_not_of('\0') + 1);
    }
    return text;
}

std::optional<std::string> AES::Decrypt(std::span<const std::uint8_t> cipherTextBytes,
                                        std::string_view password, std::string_view salt,
                                        std::string_view initialVector) {
    const auto key = KeyFor(password, salt);
    if (!key) {
        return std::nullopt;
    }
    const auto plain = AesCbc::Decrypt256(
        key->Bytes(), BytesOf(OrDefault(initialVector, kDefaultInitialVector)), cipherTextBytes);
    if (!plain) {
        return std::nullopt;
    }
    return DecodeUtf8(*plain);
}
