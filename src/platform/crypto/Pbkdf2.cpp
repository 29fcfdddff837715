/*
 * Derives key bytes from a password with OpenSSL's PBKDF2, after checking that each size fits the
 * int it is cast to.
 */
#include "platform/crypto/Pbkdf2.h"

#include <openssl/evp.h>

#include <climits>

std::optional<SecretBytes> Pbkdf2::HmacSha1(std::span<const std::uint8_t> password,
                                            std::span<const std::uint8_t> salt, int iterations,
                                            size_t length) {
    if (iterations < 1 || length == 0 || length > INT_MAX || password.size() > INT_MAX ||
        salt.size() > INT_MAX) {
        return std::nullopt;
    }
    SecretBytes key(length);
    // OpenSSL wants a non-null pointer even for an empty password or salt.
    static const unsigned char kNothing = 0;
    // The size passed on stays 0 for empty input, so the byte at kNothing adds nothing to the
    // derivation.
    const auto* passwordData =
        password.empty() ? &kNothing : reinterpret_cast<const unsigned char*>(password.data());
    const auto* saltData = salt.empty() ? &kNothing : salt.data();
    // SHA-1 yields 20 bytes a block, so a 32-byte key takes two blocks, each running all the
    // iterations.
    if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(passwordData),
                          static_cast<int>(password.size()), saltData,
                          static_cast<int>(salt.size()), iterations, EVP_sha1(),
                          static_cast<int>(length), key.Bytes().data()) != 1) {
        return std::nullopt;
    }
    return key;
}
