#pragma once
// Key derivation from a password: PBKDF2 with HMAC-SHA1.

#include <cstdint>
#include <optional>
#include <span>

#include "platform/crypto/SecretBytes.h"

class Pbkdf2 {
public:
    /// `length` key bytes derived from `password` and `salt` over `iterations` rounds; nothing
    /// when the parameters are out of range (no iterations, no length, inputs beyond 2 GiB).
    static std::optional<SecretBytes> HmacSha1(std::span<const std::uint8_t> password,
                                               std::span<const std::uint8_t> salt, int iterations,
                                               size_t length);
};
