/*
 * Checks that a PreferenceStore keeps typed values exactly, in memory and through its file, and
 * that changes reach the file on Save, Close or destruction. Most file tests write with one store
 * and read with a second one on the same path, so the answer comes from disk and not from the
 * first store's memory. One table of awkward keys and values feeds the round-trip and delete
 * tests. The last tests cover files that cannot be opened, saves that fail, and two stores sharing
 * one file.
 */
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/PrefsTestSupport.h"

namespace {

using prefs_test::TempDir;

/// A fresh folder and a log capture; no test may log an error it does not expect.
class PreferenceStoreTest : public ::testing::Test {
protected:
    // Runs after the test body, so errors logged while the body's stores were being destroyed are
    // counted too.
    void TearDown() override { EXPECT_EQ(log->Messages(LogLevel::Error).size(), expectedErrors); }

    TempDir dir;
    // Must be declared after `dir`, because members are initialised in order of declaration.
    std::string path = dir.File("prefs.db");
    ScopedLogCapture log;
    // A test that provokes errors sets this to their exact number before it ends.
    size_t expectedErrors = 0;
};

// ---- typed round trips: a table of keys and values -------------------------------------------

struct ValueCase {
    const char* name;
    std::string key;
    PrefValue value;
};

// gtest finds this by the argument's type and prints the case name in its messages. That keeps the
// 100000-character value out of them.
void PrintTo(const ValueCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the length explicitly, because building a string from a plain literal stops at the first
// zero byte. "before\0after" needs 6 + 1 + 5 = 12.
std::string S(const char* text, size_t size) {
    return std::string(text, size);
}

// The extremes catch lossy number storage. The quotes and SQL fragments catch values pasted into
// statements, the % and _ keys catch pattern matching, and the embedded zeros catch C-string
// handling. The names become test names, so each must be unique.
const ValueCase kValueCases[] = {
    {"IntZero", "int", 0},
    {"IntMax", "int", std::numeric_limits<int>::max()},
    {"IntMin", "int", std::numeric_limits<int>::min()},
    {"IntNegative", "coins", -200},
    {"FloatHalf", "zoom", 0.5f},
    {"FloatNegativeZero", "zoom", -0.0f},
    {"FloatSmallestDenormal", "zoom", std::numeric_limits<float>::denorm_min()},
    {"FloatMax", "zoom", std::numeric_limits<float>::max()},
    {"FloatLowest", "zoom", std::numeric_limits<float>::lowest()},
    {"FloatInfinity", "zoom", std::numeric_limits<float>::infinity()},
    {"FloatNaN", "zoom", std::numeric_limits<float>::quiet_NaN()},
    {"FloatThird", "zoom", 1.0f / 3.0f},
    {"TextPlain", "name", std::string("Played")},
    {"TextEmpty", "name", std::string()},
    {"TextSingleQuotes", "name", std::string("it's 'quoted'")},
    {"TextDoubleQuotes", "name", std::string("say \"hi\"")},
    {"TextSqlInjection", "name", std::string("x'); DROP TABLE prefs; --")},
    {"TextSqlDeleteAll", "name", std::string("'; DELETE FROM prefs WHERE '1'='1")},
    {"TextParameterLookalikes", "name", std::string("?1 ?2 :key @value $x %_")},
    {"TextUnicode", "name", std::string("Ωμέγα 日本語 🎲 é")},
    {"TextNewlinesAndTabs", "name", std::string("line 1\nline 2\r\n\tend")},
    {"TextEmbeddedNul", "name", S("before\0after", 12)},
    {"TextDecimalNumber", "100650", std::string("638412345678901234")},
    {"TextLong", "Collection_DataV1.00", std::string(100000, 'Q')},
    {"KeyEmpty", "", 7},
    {"KeyWithQuotes", "it's a \"key\"", 8},
    {"KeySqlInjection", "k'; DROP TABLE prefs; --", std::string("v")},
    {"KeyLikeWildcards", "%_%", 9},
    {"KeyUnicode", "ключ🔑", 0.25f},
    {"KeyEmbeddedNul", S("a\0b", 3), 10},
    {"KeyWithSpaces", "Limited Time", std::string("NotPlayed")},
    {"KeyLong", std::string(5000, 'k'), 11},
};

/// True when both hold the same type and the same value (floats bit for bit, so -0 and NaN).
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // The types must match before the values are read, since std::get throws when the variant
    // holds another type.
    if (a.index() != b.index()) {
        return false;
    }
    if (const float* fa = std::get_if<float>(&a)) {
        float fb = std::get<float>(b);
        // NaN is not equal to itself, so it needs its own rule: two NaNs count as the same,
        // whatever their bits.
        if (std::isnan(*fa) || std::isnan(fb)) {
            return std::isnan(*fa) && std::isnan(fb);
        }
        // Comparing with == would treat -0.0 and 0.0 as equal; comparing the bytes keeps them
        // apart.
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}

// Picks the setter from the type held by the variant, so one table can cover all three.
void Write(PreferenceStore& store, const std::string& key, const PrefValue& value) {
    if (const int* i = std::get_if<int>(&value)) {
        store.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

/// Reads `key` with the getter of `like`'s type and a default that differs from any case value.
PrefValue Read(const PreferenceStore& store, const std::string& key, const PrefValue& like) {
    if (std::holds_alternative<int>(like)) {
        return store.GetInt(key, 123456);
    }
    if (std::holds_alternative<float>(like)) {
        return store.GetFloat(key, 123.5f);
    }
    return store.GetString(key, "<default>");
}

class PreferenceValueTest : public PreferenceStoreTest,
                            public ::testing::WithParamInterface<ValueCase> {};

TEST_P(PreferenceValueTest, RoundTripsInMemory) {
    const ValueCase& c = GetParam();
    PreferenceStore store;
    Write(store, c.key, c.value);
    EXPECT_TRUE(store.HasKey(c.key));
    EXPECT_TRUE(SameValue(Read(store, c.key, c.value), c.value));
    EXPECT_TRUE(store.Save());
    // Read a second time because saving an in-memory store must leave its values as they were.
    EXPECT_TRUE(SameValue(Read(store, c.key, c.value), c.value));
}

// The first store is destroyed before the file is opened again, so the values checked come from
// disk.
TEST_P(PreferenceValueTest, RoundTripsThroughTheFile) {
    const ValueCase& c = GetParam();
    {
        PreferenceStore store(path);
        // A second key shows that an awkward key or value leaves its neighbours in the file alone.
        store.SetString("neighbour", "untouched");
        Write(store, c.key, c.value);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(path);
    EXPECT_TRUE(reopened.HasKey(c.key));
    EXPECT_TRUE(SameValue(Read(reopened, c.key, c.value), c.value));
    EXPECT_EQ(reopened.GetString("neighbour"), "untouched");
    // Loading values from the file must not count as changing them.
    EXPECT_FALSE(reopened.HasUnsavedChanges());
}

// The first save puts the row into the file, so the delete has to remove a stored row and not
// merely a pending write.
TEST_P(PreferenceValueTest, DeletesThroughTheFile) {
    const ValueCase& c = GetParam();
    {
        PreferenceStore store(path);
        Write(store, c.key, c.value);
        store.SetInt("other", 1);
        ASSERT_TRUE(store.Save());
        store.DeleteKey(c.key);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(path);
    EXPECT_FALSE(reopened.HasKey(c.key));
    // Matters most for the key "%_%": a delete that matched it as a pattern would take "other"
    // with it.
    EXPECT_EQ(reopened.GetInt("other"), 1);
}

INSTANTIATE_TEST_SUITE_P(Values, PreferenceValueTest, ::testing::ValuesIn(kValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- defaults and types ----------------------------------------------------------------------

TEST_F(PreferenceStoreTest, AbsentKeysReadTheirDefaults) {
    PreferenceStore store(path);
    EXPECT_FALSE(store.HasKey("PRODUCT_coins_VALUE"));
    EXPECT_EQ(store.GetInt("PRODUCT_coins_VALUE", 200), 200);
    EXPECT_EQ(store.GetInt("PRODUCT_coins_VALUE"), 0);
    EXPECT_EQ(store.GetFloat("Zoom_Slider_Value", 0.5f), 0.5f);
    EXPECT_EQ(store.GetFloat("Zoom_Slider_Value"), 0.0f);
    EXPECT_EQ(store.GetString("ltp", "0"), "0");
    EXPECT_EQ(store.GetString("ltp"), "");
    // None of the reads above may have stored its default.
    EXPECT_FALSE(store.HasKey("PRODUCT_coins_VALUE")) << "reading must not write the default";
    EXPECT_FALSE(store.HasUnsavedChanges());
}

// One stored value, which is then read back with all three getters.
struct TypeCase {
    const char* name;
    PrefValue stored;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << c.name;
}

class PreferenceTypeTest : public PreferenceStoreTest,
                           public ::testing::WithParamInterface<TypeCase> {};

// A key read with the getter of another type gives the default, as the engine's store does.
TEST_P(PreferenceTypeTest, ReadingAnotherTypeGivesTheDefault) {
    PreferenceStore store(path);
    Write(store, "key", GetParam().stored);
    ASSERT_TRUE(store.Save());
    PreferenceStore reopened(path);
    // The same checks run on the store that wrote the value and on one that loaded it, so memory
    // and file must follow the same type rule.
    for (PreferenceStore* s : {&store, &reopened}) {
        EXPECT_TRUE(s->HasKey("key"));
        // The variant's index tells the type: 0 for int, 1 for float and 2 for text. With 3.0f
        // stored, GetFloat gives 3.0 while GetInt gives its default of -5.
        size_t type = GetParam().stored.index();
        EXPECT_EQ(s->GetInt("key", -5), type == 0 ? std::get<int>(GetParam().stored) : -5);
        EXPECT_EQ(s->GetFloat("key", -5.5f),
                  type == 1 ? std::get<float>(GetParam().stored) : -5.5f);
        EXPECT_EQ(s->GetString("key", "dflt"),
                  type == 2 ? std::get<std::string>(GetParam().stored) : "dflt");
    }
}

// Three spellings of the same number, so a getter that quietly converted between types would be
// caught.
INSTANTIATE_TEST_SUITE_P(Types, PreferenceTypeTest,
                         ::testing::Values(TypeCase{"Int", 3}, TypeCase{"Float", 3.0f},
                                           TypeCase{"Text", std::string("3")}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferenceStoreTest, SettingAnotherTypeReplacesTheValue) {
    {
        PreferenceStore store(path);
        store.SetString("key", "text");
        // Saved first, so the change of type has to replace a row that is already in the file.
        ASSERT_TRUE(store.Save());
        store.SetInt("key", 4);
        EXPECT_EQ(store.GetString("key", "none"), "none");
        EXPECT_EQ(store.GetInt("key"), 4);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("key"), 4);
    EXPECT_EQ(reopened.GetString("key", "none"), "none");
}

// ---- keys ------------------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, HasKeyAndDeleteKey) {
    PreferenceStore store;
    store.SetInt("a", 1);
    store.SetFloat("b", 2.0f);
    EXPECT_TRUE(store.HasKey("a"));
    store.DeleteKey("a");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("a", 9), 9);
    // Deleting a key that was not set does nothing and leaves the others in place.
    store.DeleteKey("never-set");
    EXPECT_TRUE(store.HasKey("b"));
}

TEST_F(PreferenceStoreTest, DeleteAllThenNewValuesReachTheFile) {
    {
        PreferenceStore store(path);
        store.SetInt("old1", 1);
        store.SetString("old2", "x");
        ASSERT_TRUE(store.Save());
        // The deletion and the new value go out in the same save. The old rows must be gone
        // afterwards, and clearing them must not take "new" along.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("old1"));
        store.SetInt("new", 5);
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore reopened(path);
    EXPECT_FALSE(reopened.HasKey("old1"));
    EXPECT_FALSE(reopened.HasKey("old2"));
    EXPECT_EQ(reopened.GetInt("new"), 5);
}

TEST_F(PreferenceStoreTest, DeleteThenSetAgainKeepsTheNewValue) {
    {
        PreferenceStore store(path);
        store.SetInt("k", 1);
        ASSERT_TRUE(store.Save());
        // Both steps are pending for one key when Save runs. The later one has to win, or the
        // stored row would be lost or keep its old value of 1.
        store.DeleteKey("k");
        store.SetInt("k", 2);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(PreferenceStore(path).GetInt("k"), 2);
}

// ---- saving ----------------------------------------------------------------------------------

TEST_F(PreferenceStoreTest, WritesReachTheFileOnlyWhenSaved) {
    PreferenceStore store(path);
    store.SetInt("coins", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("coins", 2);
    EXPECT_TRUE(store.HasUnsavedChanges());
    // A second store reads the file while the first one has 2 in memory, and it still finds the
    // last saved value.
    EXPECT_EQ(PreferenceStore(path).GetInt("coins"), 1);
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(PreferenceStore(path).GetInt("coins"), 2);
}

// No Save is called; leaving the scope has to write all three values.
TEST_F(PreferenceStoreTest, DestructorSavesPendingWrites) {
    {
        PreferenceStore store(path);
        store.SetInt("coins", 300);
        store.SetString("ltp", "42");
        store.SetFloat("zoom", 0.75f);
    }
    PreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("coins"), 300);
    EXPECT_EQ(reopened.GetString("ltp"), "42");
    EXPECT_EQ(reopened.GetFloat("zoom"), 0.75f);
}

TEST_F(PreferenceStoreTest, CloseSavesPendingWritesAndALaterSaveReopens) {
    PreferenceStore store(path);
    store.SetInt("a", 1);
    EXPECT_TRUE(store.Close());
    EXPECT_EQ(PreferenceStore(path).GetInt("a"), 1);
    EXPECT_EQ(store.GetInt("a"), 1) << "a closed store still answers from memory";
    // A change made after Close is kept in memory, and the Save that follows opens the file again
    // to write it.
    store.SetInt("b", 2);
    EXPECT_TRUE(store.Save());
    PreferenceStore reopened(path);
    EXPECT_EQ(reopened.GetInt("a"), 1);
    EXPECT_EQ(reopened.GetInt("b"), 2);
}

TEST_F(PreferenceStoreTest, SaveWithNothingPendingSucceeds) {
    PreferenceStore store(path);
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.Save());
    store.SetInt("a", 1);
    ASSERT_TRUE(store.Save());
    // The value equals the stored one, so it must not mark the store as changed.
    store.SetInt("a", 1);
    EXPECT_FALSE(store.HasUnsavedChanges()) << "writing the stored value again changes nothing";
}

// 0.0f == -0.0f is true, so a store that looked for changes with == would skip this write.
TEST_F(PreferenceStoreTest, NegativeZeroIsAChangeFromZero) {
    {
        PreferenceStore store(path);
        store.SetFloat("zoom", 0.0f);
        ASSERT_TRUE(store.Save());
        store.SetFloat("zoom", -0.0f);
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    // The default of 1.0 has no sign bit, so a missing key would fail the check as well.
    EXPECT_TRUE(std::signbit(PreferenceStore(path).GetFloat("zoom", 1.0f)));
}

TEST_F(PreferenceStoreTest, InMemoryStoreHasNoFile) {
    PreferenceStore store;
    EXPECT_TRUE(store.IsInMemory());
    EXPECT_TRUE(store.Path().empty());
    store.SetInt("a", 1);
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("a"), 1);
    // The fixture works out a path but creates no file there, so an empty folder shows that the
    // store wrote nothing to it.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST_F(PreferenceStoreTest, CreatesTheProfileFolder) {
    // Neither `profiles` nor `default` exists yet, so two levels of folders have to be created.
    std::string nested = dir.File("profiles/default/prefs.db");
    {
        PreferenceStore store(nested);
        EXPECT_FALSE(store.IsInMemory());
        store.SetInt("a", 1);
        ASSERT_TRUE(store.Save());
    }
    EXPECT_EQ(PreferenceStore(nested).GetInt("a"), 1);
}

// A file that cannot be opened (here its folder is a regular file) is not damaged: nothing is
// moved aside, changes stay in memory, and the store never writes that path, not even once
// it could (its values were built on defaults, not on what a file there would hold).
TEST_F(PreferenceStoreTest, UnopenableFileIsNeverWrittenEvenOnceItCouldBe) {
    std::string blocker = dir.File("profile");
    prefs_test::WriteBytes(blocker, "not a folder");
    std::string blocked = blocker + "/prefs.db";
    PreferenceStore store(blocked);
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
    EXPECT_TRUE(store.IsFileUnavailable());
    ASSERT_TRUE(store.UnavailableReason().has_value());
    EXPECT_FALSE(store.UnavailableReason()->reason.empty());
    store.SetInt("coins", 250);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.FailedSaveCount(), 0);  // nothing was tried: no notice of a failed save
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("coins"), 250);
    EXPECT_EQ(prefs_test::ReadBytes(blocker), "not a folder");

    // With the blocker gone the folder could be created, but the store keeps the decision it made
    // when it was constructed.
    std::filesystem::remove(blocker);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Close());
    // Neither Save nor Close may have created anything at the freed path.
    EXPECT_FALSE(std::filesystem::exists(blocker));
    // Three refused attempts, two saves and a close, add nothing to the single error logged when
    // the store was constructed.
    EXPECT_EQ(log->Messages(LogLevel::Error).size(), 1u);
    expectedErrors = 1;
}

// A save that fails after a good start counts, says why, and is retried by the next one.
TEST_F(PreferenceStoreTest, FailedReopenIsCountedAndTheNextSaveWritesWhatWasPending) {
    std::string folder = dir.File("profile");
    std::string file = folder + "/prefs.db";
    PreferenceStore store(file);
    store.SetInt("coins", 2066);
    // Close writes the first value and lets go of the file, so the folder can be moved and the
    // next Save has to open it again.
    ASSERT_TRUE(store.Close());
    std::filesystem::rename(folder, dir.File("profile.away"));
    prefs_test::WriteBytes(folder, "in the way");

    store.SetInt("coins", 2100);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    // Each failed attempt counts separately and logs its own error, hence also the two expected
    // errors at the end.
    EXPECT_EQ(store.FailedSaveCount(), 2);
    ASSERT_TRUE(store.LastSaveFailure().has_value());
    EXPECT_FALSE(store.LastSaveFailure()->reason.empty());
    // The store did open its file once, so this is a failed save that may be retried and not a
    // file ruled out for good.
    EXPECT_FALSE(store.IsFileUnavailable());

    std::filesystem::remove(folder);
    // The original file is back, still without the pending 2100. The next Save writes it without
    // another SetInt.
    std::filesystem::rename(dir.File("profile.away"), folder);
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_EQ(PreferenceStore(file).GetInt("coins"), 2100);
    expectedErrors = 2;
}

TEST_F(PreferenceStoreTest, TwoStoresOnOneFileSeeEachOthersCommits) {
    PreferenceStore first(path);
    first.SetInt("a", 1);
    ASSERT_TRUE(first.Save());
    PreferenceStore second(path);
    EXPECT_EQ(second.GetInt("a"), 1);
    second.SetInt("b", 2);
    ASSERT_TRUE(second.Save());
    // The first store loaded its values before "b" was written and does not know that key. Its
    // save has to write just its own changes; replacing the whole file with its memory would lose
    // "b".
    first.SetInt("c", 3);
    ASSERT_TRUE(first.Save());
    PreferenceStore third(path);
    EXPECT_EQ(third.GetInt("a"), 1);
    EXPECT_EQ(third.GetInt("b"), 2);
    EXPECT_EQ(third.GetInt("c"), 3);
}

}  // namespace
