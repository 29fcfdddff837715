#pragma once
// The game's text cipher: AES-256-CBC under a key derived from a password, Base64 for text.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Every operation derives its key with PBKDF2-HMAC-SHA1 (1000 rounds) from the password and
/// the salt. An empty password, salt or vector selects the built-in one. The vector, given or
/// built in, must be 16 bytes; enciphering fails only when it is not.
class AES {
public:
    /// The Base64 text of `plainText` enciphered.
    static std::optional<std::string> Encrypt(std::string_view plainText,
                                              std::string_view password = {},
                                              std::string_view salt = {},
                                              std::string_view initialVector = {});
    /// The cipher bytes of `plainText` (its UTF-8 bytes) enciphered.
    static std::optional<std::vector<std::uint8_t>> EncryptToBytes(
        std::string_view plainText, std::string_view password = {}, std::string_view salt = {},
        std::string_view initialVector = {});
    /// The cipher bytes of `plainTextBytes` enciphered.
    static std::optional<std::vector<std::uint8_t>> EncryptToBytes(
        std::span<const std::uint8_t> plainTextBytes, std::string_view password = {},
        std::string_view salt = {}, std::string_view initialVector = {});
    /// The plain text of Base64 `cipherText`, in which spaces stand for "+", without trailing
    /// NUL characters; nothing when the text is not Base64 or the bytes do not decipher.
    static std::optional<std::string> Decrypt(std::string_view cipherText,
                                              std::string_view password = {},
                                              std::string_view salt = {},
                                              std::string_view initialVector = {});
    /// The plain text of `cipherTextBytes`, with invalid UTF-8 replaced by U+FFFD; nothing
    /// when the bytes do not decipher (wrong password, damaged bytes, bad padding).
    static std::optional<std::string> Decrypt(std::span<const std::uint8_t> cipherTextBytes,
                                              std::string_view password = {},
                                              std::string_view salt = {},
                                              std::string_view initialVector = {});
};
