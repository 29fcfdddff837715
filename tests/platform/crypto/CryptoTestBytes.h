/*
 * Turns literals into byte vectors and bytes into hex text, so that tests can write their inputs
 * and expected values as readable strings.
 */
#pragma once
// Byte helpers for the cipher tests: text as bytes and bytes as lower-case hex.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

inline std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

inline std::string Hex(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (std::uint8_t b : bytes) {
        // The high half goes first, so 0x0B becomes "0b" and each byte gives exactly two digits.
        hex.push_back(kDigits[b >> 4]);
        hex.push_back(kDigits[b & 0x0F]);
    }
    return hex;
}

inline std::vector<std::uint8_t> FromHex(std::string_view hex) {
    std::vector<std::uint8_t> bytes;
    // Writing i + 1 < size() keeps empty text from wrapping the unsigned size below zero. Only
    // whole pairs are read.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(
            static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}
