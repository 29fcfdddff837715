#pragma once
// AES-256 in CBC mode with PKCS#7 padding.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class AesCbc {
public:
    /// Bytes of the key.
    static constexpr size_t kKeySize = 32;
    /// Bytes of a block, and so of the initialisation vector.
    static constexpr size_t kBlockSize = 16;

    /// The padded cipher bytes of `plain` (always a whole number of blocks, at least one);
    /// nothing when the key or vector has the wrong size.
    static std::optional<std::vector<std::uint8_t>> Encrypt256(
        std::span<const std::uint8_t> key, std::span<const std::uint8_t> initialVector,
        std::span<const std::uint8_t> plain);
    /// The plain bytes of `cipher`; nothing when the key or vector has the wrong size, the
    /// input is not a whole number of blocks, or the padding is damaged (as a wrong key makes
    /// it, in all but about one case in 256).
    static std::optional<std::vector<std::uint8_t>> Decrypt256(
        std::span<const std::uint8_t> key, std::span<const std::uint8_t> initialVector,
        std::span<const std::uint8_t> cipher);
};
