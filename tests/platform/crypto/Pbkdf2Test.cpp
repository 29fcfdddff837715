/*
 * Checks PBKDF2 with HMAC-SHA-1 against known keys and checks that meaningless parameters are
 * refused. Each vector passes password and salt as bytes and compares the derived key as hex. The
 * cases vary the round count, the output length, and an empty password or salt, both of which are
 * valid input.
 */
#include "platform/crypto/Pbkdf2.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptoTestBytes.h"

namespace {

struct DeriveCase {
    const char* name;
    const char* password;
    const char* salt;
    int iterations;
    // In bytes, so keyHex has twice as many digits. SHA-1 yields 20 bytes at a time: a length of
    // 32 needs a second output block, of which 12 bytes are used, so these cases also cover
    // joining blocks.
    size_t length;
    const char* keyHex;
};

class Pbkdf2Test : public testing::TestWithParam<DeriveCase> {};

TEST_P(Pbkdf2Test, DerivesTheKnownKey) {
    const auto& c = GetParam();
    const auto key = Pbkdf2::HmacSha1(BytesOf(c.password), BytesOf(c.salt), c.iterations, c.length);
    // Stops the test here on a refusal, because the next line reads the key through the optional.
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(Hex(key->Bytes()), c.keyHex);
}

// RFC 6070 for the first three; the rest from python3 hashlib.pbkdf2_hmac('sha1', ...) and
// `openssl kdf -keylen 32 -kdfopt digest:SHA1 -kdfopt pass:pw -kdfopt salt:Kp3wRt7v
// -kdfopt iter:1000 PBKDF2`.
INSTANTIATE_TEST_SUITE_P(
    Vectors, Pbkdf2Test,
    testing::Values(DeriveCase{"Rfc6070One", "password", "salt", 1, 20,
                               "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
                    DeriveCase{"Rfc6070Two", "password", "salt", 2, 20,
                               "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
                    DeriveCase{"Rfc6070Many", "password", "salt", 4096, 20,
                               "4b007901b765489abead49d926f721d065a429c1"},
                    DeriveCase{"GameSalt", "pw", "Kp3wRt7v", 1000, 32,
                               "e0fc8d00567709b291303b717eb79478350064304e6db26326d1160fd5b16404"},
                    DeriveCase{"EmptySalt", "pw", "", 1000, 32,
                               "fa4c243e3afc37c02de1d4e1f2ef662f237bc59300cf971f25f28c3b77830ac9"},
                    DeriveCase{"EmptyPassword", "", "Kp3wRt7v", 1000, 32,
                               "aa199158696e4abfd14fde67daafb425c9c80f762bad44550cd35518034a1269"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Pbkdf2Limits, RefusesNoRoundsAndNoLength) {
    // Each call has one bad value, first the rounds and then the length, and the other arguments
    // are valid.
    EXPECT_FALSE(Pbkdf2::HmacSha1(BytesOf("pw"), BytesOf("salt"), 0, 32).has_value());
    EXPECT_FALSE(Pbkdf2::HmacSha1(BytesOf("pw"), BytesOf("salt"), 1000, 0).has_value());
}

}  // namespace
