#pragma once
// A byte buffer for keys and other secrets: wiped when it is destroyed, never copied.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class SecretBytes {
public:
    /// `size` zero bytes.
    explicit SecretBytes(size_t size);
    ~SecretBytes();
    SecretBytes(SecretBytes&& other) noexcept = default;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;

    /// The bytes, to fill in.
    std::span<std::uint8_t> Bytes() { return _bytes; }
    /// The bytes, to read.
    std::span<const std::uint8_t> Bytes() const { return _bytes; }

private:
    void Wipe();

    std::vector<std::uint8_t> _bytes;
};
