#include "platform/crypto/SecretBytes.h"

#include <openssl/crypto.h>

SecretBytes::SecretBytes(size_t size) : _bytes(size, 0) {}

SecretBytes::~SecretBytes() {
    Wipe();
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept {
    if (this != &other) {
        Wipe();
        _bytes = std::move(other._bytes);
    }
    return *this;
}

// OPENSSL_cleanse, unlike memset, is not removed by the optimiser as a dead store.
void SecretBytes::Wipe() {
    if (!_bytes.empty()) {
        OPENSSL_cleanse(_bytes.data(), _bytes.size());
    }
}
