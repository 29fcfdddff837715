#include "platform/crypto/Base64.h"

#include <openssl/evp.h>

#include <algorithm>

namespace {

// OpenSSL counts in int, so long inputs go through in pieces; these are whole Base64 groups.
constexpr size_t kBytesPerPiece = 3 * 16384;
constexpr size_t kCharsPerPiece = 4 * 16384;

// The six-bit value of a character of the alphabet, or -1.
int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    if (c == '/') {
        return 63;
    }
    return -1;
}

// How many "=" end the text, when the text is canonical Base64; -1 otherwise.
int CanonicalPadding(std::string_view text) {
    if (text.size() % 4 != 0) {
        return -1;
    }
    size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') {
        ++padding;
    }
    const size_t dataChars = text.size() - padding;
    for (size_t i = 0; i < dataChars; ++i) {
        if (SextetOf(text[i]) < 0) {
            return -1;
        }
    }
    if (padding > 0) {
        // The last data character carries bits that fall outside the decoded bytes: 4 of them
        // before "==", 2 before "=". A canonical encoder leaves them zero.
        const int unusedMask = padding == 2 ? 0x0F : 0x03;
        if ((SextetOf(text[dataChars - 1]) & unusedMask) != 0) {
            return -1;
        }
    }
    return static_cast<int>(padding);
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::vector<unsigned char> piece(kCharsPerPiece + 1);
    for (size_t start = 0; start < bytes.size(); start += kBytesPerPiece) {
        const size_t count = std::min(kBytesPerPiece, bytes.size() - start);
        const int written =
            EVP_EncodeBlock(piece.data(), bytes.data() + start, static_cast<int>(count));
        text.append(reinterpret_cast<const char*>(piece.data()), static_cast<size_t>(written));
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
    const int padding = CanonicalPadding(text);
    if (padding < 0) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    std::vector<unsigned char> piece(kBytesPerPiece);
    for (size_t start = 0; start < text.size(); start += kCharsPerPiece) {
        const size_t count = std::min(kCharsPerPiece, text.size() - start);
        const int produced = EVP_DecodeBlock(
            piece.data(), reinterpret_cast<const unsigned char*>(text.data() + start),
            static_cast<int>(count));
        if (produced < 0) {
            return std::nullopt;
        }
        bytes.insert(bytes.end(), piece.begin(), piece.begin() + produced);
    }
    // EVP_DecodeBlock decodes the padding as zero bytes; they are not part of the data.
    bytes.resize(bytes.size() - static_cast<size_t>(padding));
    return bytes;
}
