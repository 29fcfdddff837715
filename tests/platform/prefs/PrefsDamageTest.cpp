/*
 * Checks that a preference store opened on an unreadable file reports the damage, renames the file
 * and carries on empty. A healthy database is built once per case, its bytes are spoiled by one
 * entry of a table, and the result is written where the store will open it. Two further tests
 * cover the neighbouring cases: a zero-byte file, which must raise no alarm, and damage that
 * recurs at the same path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using prefs_test::TempDir;

/// The bytes of a healthy preference file with enough values to span several pages.
std::string HealthyFileBytes(const TempDir& dir) {
    std::string path = dir.File("healthy.db");
    {
        PreferenceStore store(path);
        for (int i = 0; i < 200; ++i) {
            // The values alone come to 200 * 100 = 20000 bytes, which puts the file above the size
            // checked below.
            store.SetString("key" + std::to_string(i),
                            std::string(100, static_cast<char>('a' + i % 26)));
        }
        store.SetInt("PRODUCT_coins_VALUE", 999);
        EXPECT_TRUE(store.Save());
    }  // closing the last connection checkpoints the WAL into the file
    std::string bytes = prefs_test::ReadBytes(path);
    // The damage cases rely on this size: they cut at 5000, subtract 4096 and zero up to offset
    // 12288, all of which must lie inside the file.
    EXPECT_GT(bytes.size(), 16384u);
    return bytes;
}

std::string RandomBytes(size_t size) {
    // The fixed seed gives the same garbage on every run, so a failing case can be repeated.
    std::mt19937 rng(1234);
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(rng() & 0xff);
    }
    return bytes;
}

struct DamageCase {
    const char* name;
    std::function<std::string(const std::string& healthy)> damage;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case name in place of
// the struct's raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) {
    *os << c.name;
}

const DamageCase kDamageCases[] = {
    {"TruncatedToHalf", [](const std::string& h) { return h.substr(0, h.size() / 2); }},
    {"TruncatedToOnePage", [](const std::string& h) { return h.substr(0, 4096); }},
    {"TruncatedToOnePageAndABit", [](const std::string& h) { return h.substr(0, 5000); }},
    {"TruncatedInsideTheHeader", [](const std::string& h) { return h.substr(0, 60); }},
    {"TruncatedToTenBytes", [](const std::string& h) { return h.substr(0, 10); }},
    {"RandomGarbage", [](const std::string&) { return RandomBytes(8192); }},
    {"PlainText", [](const std::string&) { return std::string("this is not a database\n"); }},
    {"HeaderThenGarbage",
     [](const std::string& h) { return h.substr(0, 100) + RandomBytes(h.size() - 100); }},
    {"FirstPageThenGarbage",
     [](const std::string& h) { return h.substr(0, 4096) + RandomBytes(h.size() - 4096); }},
    {"ZeroedMiddle",
     [](const std::string& h) {
         std::string d = h;
         // Blanks bytes 4096 to 12287 and leaves the length, the start and the tail as they were.
         std::fill(d.begin() + 4096, d.begin() + 12288, '\0');
         return d;
     }},
};

class PrefsDamageTest : public ::testing::TestWithParam<DamageCase> {
protected:
    TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::string path = dir.File("prefs.db");
};

TEST_P(PrefsDamageTest, DamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
    std::string damaged = GetParam().damage(HealthyFileBytes(dir));
    prefs_test::WriteBytes(path, damaged);

    // Declared before the store, so messages logged while opening are captured too.
    ScopedLogCapture log;
    {
        PreferenceStore store(path);
        EXPECT_FALSE(store.HasKey("PRODUCT_coins_VALUE"));
        EXPECT_FALSE(store.HasKey("key0"));
        // The healthy file held 999, so getting the default 200 shows that nothing was read from
        // the damaged one.
        EXPECT_EQ(store.GetInt("PRODUCT_coins_VALUE", 200), 200);
        EXPECT_EQ(store.GetString("key0", "dflt"), "dflt");

        auto errors = log->Messages(LogLevel::Error);
        // A fatal check, because errors[0] is indexed next.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("is damaged"), std::string::npos) << errors[0];

        auto aside = prefs_test::FilesStartingWith(dir.Path(), "prefs.db.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_NE(errors[0].find(aside[0].string()), std::string::npos) << errors[0];
        EXPECT_EQ(prefs_test::ReadBytes(aside[0]), damaged) << "the damaged bytes are kept";

        // The fresh file works.
        store.SetInt("PRODUCT_coins_VALUE", 201);
        EXPECT_TRUE(store.Save());
    }
    PreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("PRODUCT_coins_VALUE"), 201);
    // Still the one error from the first open: reopening the replacement file adds none.
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
}

// The case name becomes the test's suffix, as in .../PlainText, so names must be unique and free
// of spaces.
INSTANTIATE_TEST_SUITE_P(Damage, PrefsDamageTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A zero-byte file is what SQLite leaves after creating a database and writing nothing yet
// (a kill between the two): it is an empty database, not damage.
TEST(PrefsDamage, EmptyFileIsAFreshStore) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    prefs_test::WriteBytes(path, "");
    ScopedLogCapture log;
    PreferenceStore store(path);
    EXPECT_FALSE(store.HasKey("a"));
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
    EXPECT_TRUE(prefs_test::FilesStartingWith(dir.Path(), "prefs.db.damaged-").empty());
}

TEST(PrefsDamage, RepeatedDamageGetsDistinctNames) {
    TempDir dir;
    std::string path = dir.File("prefs.db");
    ScopedLogCapture log;
    for (int i = 0; i < 3; ++i) {
        // Overwrites the file left by the previous round's store, which has been destroyed by
        // then. The number makes each round's content differ.
        prefs_test::WriteBytes(path, "garbage " + std::to_string(i) + std::string(5000, 'g'));
        PreferenceStore store(path);
        // Starting empty after damage doesn't count as a change to save.
        EXPECT_FALSE(store.HasUnsavedChanges());
    }
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 3u);
    // A reused name would replace an earlier file and leave fewer than three.
    EXPECT_EQ(prefs_test::FilesStartingWith(dir.Path(), "prefs.db.damaged-").size(), 3u);
}

}  // namespace
