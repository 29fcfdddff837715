/*
 * Checks password-based AES encryption against ciphertexts made with outside tools, then feeds the
 * same ciphertexts back through decryption. The text form carries Base64 and the byte form carries
 * raw cipher blocks, and both must agree on the same input. Failure is an empty optional, which
 * the tests keep apart from a successful empty string. An empty password, salt or vector selects a
 * built-in one, so several tests leave them out. One collection text and its ciphertext are shared
 * by the vector, space and wrong-password tests.
 */
#include "persistence/AES.h"

#include <gtest/gtest.h>

#include "BuildSettings.h"
#include "platform/crypto/CryptoTestBytes.h"

namespace {

// These 67 bytes are padded to 80, five cipher blocks, which makes 108 Base64 characters. That
// gives the tests a text longer than one block.
constexpr const char* kCollectionJson =
    R"({"collectionList":[{"familyName":"Birds","familyIndex":3,"qty":2}]})";
// Must contain at least one plus sign, because the test that swaps plus signs for spaces reuses
// it.
constexpr const char* kCollectionCipher =
    "URH5wiFp3H6HVlBYIHXeFRyKqK/hZQm9qditD5SE0zHKkNV+rxx0cTofhRpG0FyomL0tsb0VroyKlWQgQRZtfbNSwi"
    "zt0M5G5LW1AqViHCI=";

// An empty salt or vector means the built-in one. The expected Base64 holds only for the exact
// password, salt and vector of its row, so changing any of them means making a new ciphertext.
struct VectorCase {
    const char* name;
    std::string plain;
    const char* password;
    const char* salt;
    const char* vector;
    const char* base64;
};

class AESVectorTest : public testing::TestWithParam<VectorCase> {};

TEST_P(AESVectorTest, MatchesTheReferenceCipherBothWays) {
    const auto& c = GetParam();
    const auto text = AES::Encrypt(c.plain, c.password, c.salt, c.vector);
    // Stops here on failure, since the next line dereferences the result.
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, c.base64);
    // Fixed salt and vector: the same input always gives the same output.
    EXPECT_EQ(AES::Encrypt(c.plain, c.password, c.salt, c.vector), text);

    const auto fromText =
        AES::EncryptToBytes(std::string_view(c.plain), c.password, c.salt, c.vector);
    // Text and byte input must encrypt to the same blocks, so the choice of overload never changes
    // what is stored.
    const auto fromBytes = AES::EncryptToBytes(BytesOf(c.plain), c.password, c.salt, c.vector);
    ASSERT_TRUE(fromText.has_value());
    EXPECT_EQ(fromText, fromBytes);

    // The first call decodes Base64 before decrypting, while the second starts from raw blocks;
    // both must end at the same text.
    EXPECT_EQ(AES::Decrypt(std::string_view(c.base64), c.password, c.salt, c.vector), c.plain);
    EXPECT_EQ(AES::Decrypt(*fromBytes, c.password, c.salt, c.vector), c.plain);
}

// Each Base64 text is from
//   printf '<plain>' | openssl enc -aes-256-cbc -K <key> -iv <vector as hex> -A -base64
// with <key> = python3 hashlib.pbkdf2_hmac('sha1', password, salt, 1000, 32).hex(), the
// salt "Kp3wRt7v" and the vector "Tq8Lbw2N*hxc5pJe" unless the case names its own.
INSTANTIATE_TEST_SUITE_P(
    Vectors, AESVectorTest,
    testing::Values(VectorCase{"Short", "Hello, world", "pw", "", "", "6s2Ru0O7q9TGzM1ulw00kf=="},
                    VectorCase{"Collection", kCollectionJson, "collection-password", "", "",
                               kCollectionCipher},
                    VectorCase{"Utf8", "Grüße", "Grüße", "", "", "yNROWxEyRVSlfBAIhwhkZQ=="},
                    VectorCase{"OwnSaltAndVector", "Hello, world", "pw", "OtherSalt",
                               "0123456789abcdef", "rhcif+izYUkdzegI7rB7ug=="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AESEdges, EmptyTextIsOnePaddingBlockOf24Base64Characters) {
    const auto text = AES::Encrypt("", "pw");
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "SeKdts4y0DIC55lNJcjwpQ==");
    // Padding is added even when the input already fills whole blocks, so zero bytes become 16.
    // Base64 turns 16 bytes into six groups of four characters, which is 24.
    EXPECT_EQ(AES::EncryptToBytes(std::string_view(""), "pw")->size(), 16u);
    // An empty string here is a success and differs from the empty optional that a failed decrypt
    // returns.
    EXPECT_EQ(AES::Decrypt(std::string_view("SeKdts4y0DIC55lNJcjwpQ=="), "pw"), "");
}

TEST(AESEdges, SpacesStandForPlusSigns) {
    std::string spaced = kCollectionCipher;
    std::replace(spaced.begin(), spaced.end(), '+', ' ');
    // Guards the test itself: without a plus sign in the ciphertext nothing would have been
    // replaced and the check below would prove nothing.
    ASSERT_NE(spaced, kCollectionCipher);
    EXPECT_EQ(AES::Decrypt(std::string_view(spaced), "collection-password"), kCollectionJson);
    EXPECT_EQ(AES::Decrypt(std::string_view("rhcif izYUkdzegI7rB7ug=="), "pw", "OtherSalt",
                           "0123456789abcdef"),
              "Hello, world");
}

TEST(AESEdges, TextDecryptRemovesTrailingNulsOnly) {
    // printf 'abc\0\0\0' through the same openssl command.
    const std::string withNuls("abc\0\0\0", 6);
    EXPECT_EQ(AES::Encrypt(withNuls, "pw"), "tZSNEiTwTMGpdLA3QVcMpQ==");
    EXPECT_EQ(AES::Decrypt(std::string_view("tZSNEiTwTMGpdLA3QVcMpQ=="), "pw"), "abc");
    // The byte form keeps what the text form trims: all six bytes come back, the three NULs
    // included.
    const auto bytes = AES::EncryptToBytes(withNuls, "pw");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(AES::Decrypt(*bytes, "pw"), withNuls);

    // The explicit length is needed because a plain literal would end at the first NUL. Only the
    // last NUL is dropped on decrypt; the one between the letters stays.
    const std::string inner("a\0b\0", 4);
    const auto innerText = AES::Encrypt(inner, "pw");
    ASSERT_TRUE(innerText.has_value());
    EXPECT_EQ(AES::Decrypt(std::string_view(*innerText), "pw"), std::string("a\0b", 3));
}

TEST(AESEdges, EmptyPasswordSaltAndVectorSelectTheBuiltInOnes) {
    const auto builtIn = AES::Encrypt("Hello, world", "");
    ASSERT_TRUE(builtIn.has_value());
    EXPECT_EQ(builtIn, AES::Encrypt("Hello, world", BuildSettings::kCipherDefaultPassword,
                                    "Kp3wRt7v", "Tq8Lbw2N*hxc5pJe"));
    // Shows that the password matters, so the equality above cannot come from it being ignored.
    EXPECT_NE(builtIn, AES::Encrypt("Hello, world", "pw"));
    EXPECT_EQ(AES::Decrypt(std::string_view(*builtIn)), "Hello, world");
}

struct FailCase {
    const char* name;
    const char* cipherText;
    const char* password;
};

class AESDecryptFailTest : public testing::TestWithParam<FailCase> {};

// The rows fail at different stages. A 23-character text is not valid Base64, and 20 characters
// decode to 15 bytes, one short of a block. Changing the final "ww" to "wA" alters the last cipher
// byte, which scrambles the whole block and its padding.
TEST_P(AESDecryptFailTest, ReportsFailureWithoutText) {
    const auto& c = GetParam();
    EXPECT_EQ(AES::Decrypt(std::string_view(c.cipherText), c.password), std::nullopt);
}

// `openssl enc -d` answers "bad decrypt" for the two wrong passwords.
INSTANTIATE_TEST_SUITE_P(
    Texts, AESDecryptFailTest,
    testing::Values(FailCase{"WrongPassword", "6s2Ru0O7q9TGzM1ulw00kf==", "wrong"},
                    FailCase{"WrongPasswordLongText", kCollectionCipher, "pw"},
                    FailCase{"NotBase64", "not base64!", "pw"},
                    FailCase{"CutShort", "6s5Qq8C6t2HYfB1xjp03ww=", "pw"},
                    FailCase{"Empty", "", "pw"},
                    FailCase{"PartBlock", "6s5Qq8C6t2HYfB1xjp03", "pw"},
                    FailCase{"TrailingNewline", "6s2Ru0O7q9TGzM1ulw00kf==\n", "pw"},
                    FailCase{"DamagedLastBlock", "6s5Qq8C6t2HYfB1xjp03wA==", "pw"}),
    [](const auto& info) { return std::string(info.param.name); });

// Raw bytes to encrypt, and the text that must come back once they are decrypted and read as
// UTF-8.
struct Utf8Case {
    const char* name;
    std::vector<std::uint8_t> plainBytes;
    const char* text;
};

class AESUtf8Test : public testing::TestWithParam<Utf8Case> {};

// Ill-formed bytes do not make the decrypt fail; they are replaced. E2 82 41 gives one replacement
// for the unfinished E2 82 and then "A", while C0 AF gives two, because C0 can never start a
// sequence.
TEST_P(AESUtf8Test, DecodesPlainBytesAsUtf8) {
    const auto& c = GetParam();
    const auto cipher = AES::EncryptToBytes(c.plainBytes, "pw");
    ASSERT_TRUE(cipher.has_value());
    EXPECT_EQ(AES::Decrypt(*cipher, "pw"), c.text);
}

// Expected texts from python3 bytes.decode('utf-8', 'replace'): one U+FFFD per maximal
// ill-formed part.
INSTANTIATE_TEST_SUITE_P(
    Bytes, AESUtf8Test,
    testing::Values(
        Utf8Case{"Valid", BytesOf("\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"),
                 "\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80"},
        Utf8Case{"StrayByte",
                 {0x61, 0xFF, 0x62},
                 "a\xef\xbf\xbd"
                 "b"},
        Utf8Case{"LoneContinuation", {0x80}, "\xef\xbf\xbd"},
        Utf8Case{"Overlong", {0xC0, 0xAF}, "\xef\xbf\xbd\xef\xbf\xbd"},
        Utf8Case{"OverlongThreeBytes", {0xE0, 0x80, 0x80}, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        Utf8Case{"Surrogate", {0xED, 0xA0, 0x80}, "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        Utf8Case{"CutFourBytes", {0xF0, 0x9F, 0x98}, "\xef\xbf\xbd"},
        Utf8Case{"PastU10FFFF",
                 {0xF4, 0x90, 0x80, 0x80},
                 "\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd"},
        Utf8Case{"CutThenAscii",
                 {0xE2, 0x82, 0x41},
                 "\xef\xbf\xbd"
                 "A"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AESVectorSize, AVectorThatIsNotSixteenBytesFailsBothWays) {
    EXPECT_EQ(AES::Encrypt("x", "pw", "", "short"), std::nullopt);
    EXPECT_EQ(AES::EncryptToBytes(std::string_view("x"), "pw", "", "short"), std::nullopt);
    // This ciphertext decrypts under "pw" with the built-in vector, so the five-byte vector is the
    // only reason for the failure.
    EXPECT_EQ(AES::Decrypt(std::string_view("6s2Ru0O7q9TGzM1ulw00kf=="), "pw", "", "short"),
              std::nullopt);
}

}  // namespace
