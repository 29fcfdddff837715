/*
 * Enciphers and deciphers through OpenSSL's EVP interface. Encrypt256 and Decrypt256 differ only
 * in the direction flag they pass to Run, which checks the sizes, feeds the input through one
 * context and lets the final call add or check the padding. A failed check or OpenSSL call yields
 * an empty optional.
 */
#include "platform/crypto/AesCbc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace {

// Frees the context, with the key material in it, on each return path of Run.
struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// OpenSSL counts in int; longer inputs go through in pieces of this many bytes.
constexpr size_t kPiece = size_t{1} << 20;

std::optional<std::vector<std::uint8_t>> Run(bool encrypt, std::span<const std::uint8_t> key,
                                             std::span<const std::uint8_t> initialVector,
                                             std::span<const std::uint8_t> input) {
    // OpenSSL gets bare pointers and reads 32 and 16 bytes from them, so a shorter span would be
    // read past its end.
    if (key.size() != AesCbc::kKeySize || initialVector.size() != AesCbc::kBlockSize) {
        return std::nullopt;
    }
    Context context(EVP_CIPHER_CTX_new());
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(),
                                      initialVector.data(), encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Up to one block more than the input, for the padding added when enciphering.
    std::vector<std::uint8_t> output(input.size() + AesCbc::kBlockSize);
    size_t produced = 0;
    // The context carries the chaining and any partial block from one piece to the next, so
    // cutting up the input does not change the result.
    for (size_t start = 0; start < input.size(); start += kPiece) {
        const size_t count = std::min(kPiece, input.size() - start);
        int written = 0;
        if (EVP_CipherUpdate(context.get(), output.data() + produced, &written,
                             input.data() + start, static_cast<int>(count)) != 1) {
            OPENSSL_cleanse(output.data(), output.size());
            return std::nullopt;
        }
        produced += static_cast<size_t>(written);
    }
    int written = 0;
    // Enciphering 20 bytes writes 16 in the loop and 16 here; 16 bytes also give 32, and empty
    // input gives 16. When deciphering, the last block is held back until this call, which is also
    // where empty or partial-block input fails.
    if (EVP_CipherFinal_ex(context.get(), output.data() + produced, &written) != 1) {
        // Bad padding: what was deciphered so far is not handed out, nor left in memory.
        OPENSSL_cleanse(output.data(), output.size());
        return std::nullopt;
    }
    produced += static_cast<size_t>(written);
    output.resize(produced);
    return output;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> AesCbc::Encrypt256(
    std::span<const std::uint8_t> key, std::span<const std::uint8_t> initialVector,
    std::span<const std::uint8_t> plain) {
    return Run(true, key, initialVector, plain);
}

std::optional<std::vector<std::uint8_t>> AesCbc::Decrypt256(
    std::span<const std::uint8_t> key, std::span<const std::uint8_t> initialVector,
    std::span<const std::uint8_t> cipher) {
    return Run(false, key, initialVector, cipher);
}
