/*
 * Checks the flag helpers for enumerations: testing, comparing, adding, removing and setting bits,
 * and listing declared values. The enumerations below cover an unsigned and a signed 32-bit type,
 * both with the top bit in use, and a narrow type that must be refused. Part of the checking
 * happens at compile time through static_assert, so a break there stops the build.
 */
#include "ui/EnumerationExtensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

namespace {

enum class Tile : uint32_t { None = 0, Red = 1, Green = 2, Blue = 4, Locked = 0x80000000u };
enum class Signed : int32_t { None = 0, Low = 1, Sign = INT32_MIN };
enum class Small : uint8_t { A = 1 };

using E = EnumerationExtensions;

static_assert(FlagEnumeration<Tile> && FlagEnumeration<Signed>);
// An 8-bit enumeration and a plain int must both be rejected by the concept.
static_assert(!FlagEnumeration<Small> && !FlagEnumeration<int>);
static_assert(E::Add(Tile::Red, Tile::Blue) == static_cast<Tile>(5), "usable at compile time");

struct HasCase {
    uint32_t value;
    Tile flag;
    bool expected;
};

TEST(EnumerationExtensionsTest, HasNeedsEveryBitOfTheFlag) {
    const HasCase cases[] = {
        {5, Tile::Red, true},
        {5, Tile::Green, false},
        {5, static_cast<Tile>(5), true},
        {1, static_cast<Tile>(5), false},  // only part of the flag
        {0, Tile::None, true},             // a zero flag is always had
        {0x80000001u, Tile::Locked, true},
        {0x7fffffffu, Tile::Locked, false},
    };
    for (const HasCase& c : cases) {
        EXPECT_EQ(E::Has(static_cast<Tile>(c.value), c.flag), c.expected)
            << c.value << " has " << static_cast<uint32_t>(c.flag);
    }
}

TEST(EnumerationExtensionsTest, IsComparesWholeValues) {
    EXPECT_TRUE(E::Is(Tile::Red, Tile::Red));
    EXPECT_FALSE(E::Is(static_cast<Tile>(3), Tile::Red));
    EXPECT_TRUE(E::Is(Signed::Sign, static_cast<Signed>(INT32_MIN)));
}

TEST(EnumerationExtensionsTest, AddRemoveAndSetChangeOnlyTheFlagBits) {
    EXPECT_EQ(E::Add(Tile::Red, Tile::Locked), static_cast<Tile>(0x80000001u));
    EXPECT_EQ(E::Add(Tile::Red, Tile::Red), Tile::Red);
    // 7 is Red, Green and Blue together; taking away Green (2) leaves 5.
    EXPECT_EQ(E::Remove(static_cast<Tile>(7), Tile::Green), static_cast<Tile>(5));
    EXPECT_EQ(E::Remove(Tile::Red, Tile::Blue), Tile::Red);
    EXPECT_EQ(E::Set(Tile::Red, Tile::Green, true), static_cast<Tile>(3));
    EXPECT_EQ(E::Set(static_cast<Tile>(3), Tile::Green, false), Tile::Red);
    // The sign bit of a signed enumeration is a flag like any other.
    EXPECT_EQ(E::Add(Signed::Low, Signed::Sign), static_cast<Signed>(INT32_MIN + 1));
    // -1 has all 32 bits set, so clearing the sign bit leaves 0x7fffffff, which is INT32_MAX.
    EXPECT_EQ(E::Remove(static_cast<Signed>(-1), Signed::Sign), static_cast<Signed>(INT32_MAX));
    EXPECT_TRUE(E::Has(static_cast<Signed>(-1), Signed::Sign));
}

}  // namespace

// A specialization cannot be placed inside the unnamed namespace when its template is declared
// outside, so that namespace is closed first and reopened below. It must also come before the
// first use of GetValues<Tile>.
template <>
struct EnumValues<Tile> {
    static constexpr Tile values[] = {Tile::None, Tile::Red, Tile::Green, Tile::Blue, Tile::Locked};
};

namespace {

TEST(EnumerationExtensionsTest, GetValuesListsTheDeclaredValuesInOrder) {
    auto values = E::GetValues<Tile>();
    EXPECT_EQ(std::vector<Tile>(values.begin(), values.end()),
              (std::vector<Tile>{Tile::None, Tile::Red, Tile::Green, Tile::Blue, Tile::Locked}));
}

}  // namespace
