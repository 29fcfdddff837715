/*
 * Checks that Base64 encoding and decoding undo each other, that decoding is strict, and that long
 * input survives both. Short vectors run through both directions in one parameterised suite. A
 * second suite holds texts that the decoder must answer with no value, and a last test handles an
 * input of many thousand groups.
 */
#include "platform/crypto/Base64.h"

#include <gtest/gtest.h>

#include "platform/crypto/CryptoTestBytes.h"

namespace {

// "HighBits" reaches the two symbols of the alphabet that letters rarely produce: FB FF splits
// into 111110, 111111 and 1111 filled up with 00, which are the values 62, 63 and 60, written
// "+/8" and one pad.
struct RoundTripCase {
    const char* name;
    const char* plain;
    const char* base64;
};

class Base64RoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(Base64RoundTripTest, EncodesAndDecodes) {
    const auto& c = GetParam();
    EXPECT_EQ(Base64::Encode(BytesOf(c.plain)), c.base64);
    const auto decoded = Base64::Decode(c.base64);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, BytesOf(c.plain));
}

// The test vectors of RFC 4648, section 10.
INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64RoundTripTest,
                         testing::Values(RoundTripCase{"Empty", "", ""},
                                         RoundTripCase{"One", "f", "Zg=="},
                                         RoundTripCase{"Two", "fo", "Zm8="},
                                         RoundTripCase{"Three", "foo", "Zm9v"},
                                         RoundTripCase{"Four", "foob", "Zm9vYg=="},
                                         RoundTripCase{"Five", "fooba", "Zm9vYmE="},
                                         RoundTripCase{"Six", "foobar", "Zm9vYmFy"},
                                         RoundTripCase{"HighBits", "\xfb\xff", "+/8="}),
                         [](const auto& info) { return std::string(info.param.name); });

struct RejectCase {
    const char* name;
    const char* text;
};

class Base64RejectTest : public testing::TestWithParam<RejectCase> {};

// Strict decoding leaves one accepted spelling for each byte string. "Zh==" would give the same
// "f" as "Zg==", but the four bits left over after the first byte are 0001 instead of zero, so it
// is refused.
TEST_P(Base64RejectTest, RefusesTextThatIsNotCanonicalBase64) {
    EXPECT_FALSE(Base64::Decode(GetParam().text).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Base64RejectTest,
    testing::Values(RejectCase{"MissingPadding", "Zg"}, RejectCase{"ShortPadding", "Zg="},
                    RejectCase{"ThreePads", "Z==="}, RejectCase{"OnlyPadding", "===="},
                    RejectCase{"PaddingInside", "Zm=vYmFy"},
                    RejectCase{"PaddingThenData", "Zg==Zm9v"},
                    RejectCase{"UnusedBitsSetBeforeTwoPads", "Zh=="},
                    RejectCase{"UnusedBitsSetBeforeOnePad", "Zm9="}, RejectCase{"Space", "Zm9 "},
                    RejectCase{"Newline", "Zm9v\nYmFy"}, RejectCase{"UrlAlphabet", "-_8="},
                    RejectCase{"NonAscii", "Zm9\xc3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Base64Long, CrossesPieceBoundariesIntact) {
    // 49153 zero bytes: 16384 whole groups and one byte more.
    const std::vector<std::uint8_t> zeros(49153, 0);
    std::string expected;
    for (int i = 0; i < 16384; ++i) {
        // Three zero bytes are 24 zero bits, which make four times the value 0, written "A". The
        // single byte left over gives "AA==", so the full text has 16384 * 4 + 4 = 65540
        // characters.
        expected += "AAAA";
    }
    expected += "AA==";
    EXPECT_EQ(Base64::Encode(zeros), expected);
    const auto decoded = Base64::Decode(expected);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, zeros);
}

}  // namespace
