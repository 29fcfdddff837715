#pragma once
// Base64 in the standard alphabet with "=" padding, read strictly.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
public:
    /// The padded Base64 text of `bytes`.
    static std::string Encode(std::span<const std::uint8_t> bytes);
    /// The bytes of `text`, or nothing unless it is canonical padded Base64: a multiple of four
    /// characters of the standard alphabet, "=" only as one or two final characters, unused
    /// bits zero, and no whitespace.
    static std::optional<std::vector<std::uint8_t>> Decode(std::string_view text);
};
