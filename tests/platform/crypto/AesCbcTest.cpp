/*
 * Checks AES-256 in CBC mode against known ciphertexts, then checks the inputs it must refuse. The
 * first suite enciphers each plaintext and separately deciphers the expected ciphertext, under one
 * shared key and vector. The second suite feeds damaged ciphertext or a key or vector of the wrong
 * size to the decipher call and expects no value. The last test does the same for enciphering with
 * sizes that are too short.
 */
#include "platform/crypto/AesCbc.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptoTestBytes.h"

namespace {

// The key and vector of NIST SP 800-38A, F.2.5 (CBC-AES256).
const std::vector<std::uint8_t> kKey =
    FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::vector<std::uint8_t> kVector = FromHex("000102030405060708090a0b0c0d0e0f");

struct CipherCase {
    const char* name;
    std::vector<std::uint8_t> plain;
    // Must be lower-case, because it is compared as text with the output of Hex.
    const char* cipherHex;
};

class AesCbcTest : public testing::TestWithParam<CipherCase> {};

// Padding is added even when the text already fills its blocks: the empty input becomes one block
// of 16 bytes, 15 bytes also fit in one, and 16 bytes need two, hence 64 hex digits.
TEST_P(AesCbcTest, EnciphersAndDeciphersWithPadding) {
    const auto& c = GetParam();
    const auto cipher = AesCbc::Encrypt256(kKey, kVector, c.plain);
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(Hex(*cipher), c.cipherHex);
    // Starts from the expected hex rather than from the result above, so that matching mistakes in
    // the two directions cannot cancel out.
    const auto plain = AesCbc::Decrypt256(kKey, kVector, FromHex(c.cipherHex));
    ASSERT_TRUE(plain.has_value());
    EXPECT_EQ(*plain, c.plain);
}

// From `openssl enc -aes-256-cbc -K <key> -iv <vector>`; the first block of "NistBlock" is
// the ciphertext printed in F.2.5, the second is the padding block.
INSTANTIATE_TEST_SUITE_P(
    Vectors, AesCbcTest,
    testing::Values(CipherCase{"NistBlock", FromHex("6bc1bee22e409f96e93d7e117393172a"),
                               "f58c4c04d6e5f1ba779eabfb5f7bfbd6485a5c81519cf378fa36d42b8547edc0"},
                    CipherCase{"Empty", {}, "7e9248e5d829ca7593f0c549db2f5b8c"},
                    CipherCase{"OneShortOfABlock", BytesOf("fifteen bytes!!"),
                               "d16dda93cc5d10d6f089c7d9517cee57"},
                    CipherCase{"WholeBlock", BytesOf("sixteen bytes!!!"),
                               "f251194527a03637caebe8d3638d63fb7169be8c4e8437116b4bf3b8b1828944"}),
    [](const auto& info) { return std::string(info.param.name); });

// Key and vector are part of the case so that a short one can be paired with an otherwise good
// ciphertext.
struct FailCase {
    const char* name;
    std::vector<std::uint8_t> key;
    std::vector<std::uint8_t> vector;
    const char* cipherHex;
};

class AesCbcFailTest : public testing::TestWithParam<FailCase> {};

TEST_P(AesCbcFailTest, RefusesToDecipher) {
    const auto& c = GetParam();
    // Refusal is an empty optional. "PartBlock" has 15 bytes and fails on length alone, while
    // "LastByteFlipped" is a full block whose padding no longer checks out after deciphering.
    EXPECT_FALSE(AesCbc::Decrypt256(c.key, c.vector, FromHex(c.cipherHex)).has_value());
}

// `openssl enc -d` reports "bad decrypt" for each of these damaged inputs.
INSTANTIATE_TEST_SUITE_P(
    Inputs, AesCbcFailTest,
    testing::Values(FailCase{"LastByteFlipped", kKey, kVector, "7e9248e5d829ca7593f0c549db2f5b8d"},
                    FailCase{"PartBlock", kKey, kVector, "7e9248e5d829ca7593f0c549db2f5b"},
                    FailCase{"ZeroBlock", kKey, kVector, "00000000000000000000000000000000"},
                    FailCase{"NoBytes", kKey, kVector, ""},
                    FailCase{"ShortKey", FromHex("603deb1015ca71be"), kVector,
                             "7e9248e5d829ca7593f0c549db2f5b8c"},
                    FailCase{"ShortVector", kKey, FromHex("0001020304050607"),
                             "7e9248e5d829ca7593f0c549db2f5b8c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AesCbcSizes, EncipheringNeedsAFullKeyAndVector) {
    // One byte stands where 32 are needed for the key, and below where 16 are needed for the
    // vector. Each call spoils one argument only, so a failure points at that check.
    EXPECT_FALSE(AesCbc::Encrypt256(FromHex("00"), kVector, BytesOf("x")).has_value());
    EXPECT_FALSE(AesCbc::Encrypt256(kKey, FromHex("00"), BytesOf("x")).has_value());
}

}  // namespace
