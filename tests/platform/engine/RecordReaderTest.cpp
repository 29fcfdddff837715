/*
 * Checks how typed reads of a JSON record give values, defaults and error messages. A table of bad
 * records runs one read function each and compares the full error list with what was logged, while
 * the later tests cover good values, an absent record and nested readers. Readers for inner
 * objects carry a path such as 'families[1].quality' and report into the list of the record they
 * came from. One fault is expected to give one message, so reads below something missing must stay
 * quiet.
 */
#include "platform/engine/RecordReader.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace {

constexpr std::array<std::string_view, 3> kTimerTypes = {"None", "Variable", "Fixed"};
constexpr std::array<std::string_view, 2> kQualities = {"Common", "Rare"};

// The reader is given the address of the result, so each test keeps the record in a local declared
// before its reader.
Resources::Record Parse(const char* text) {
    return Resources::Record::parse(text);
}

// One bad record, the reads made on it and every message they must give, in order. The name
// becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct BadFieldCase {
    const char* name;
    const char* record;
    std::function<void(RecordReader&)> read;
    std::vector<std::string> errors;
};

class RecordReaderBadFieldTest : public ::testing::TestWithParam<BadFieldCase> {};

TEST_P(RecordReaderBadFieldTest, NamesTheRecordAndTheFieldPath) {
    const auto& c = GetParam();
    ScopedLogCapture log;
    Resources::Record record = Parse(c.record);
    RecordReader reader("Game Type Assets/Standard", &record);
    c.read(reader);
    EXPECT_FALSE(reader.Ok());
    // Whole lists are compared, so an extra or repeated message fails as surely as a missing one.
    // The log must hold the same messages as the reader.
    EXPECT_EQ(reader.Errors(), c.errors);
    EXPECT_EQ(log->Messages(LogLevel::Error), c.errors);
}

// Must match the name given to the reader in the test body above, because every expected message
// starts with it.
const std::string kPrefix = "Resource 'Game Type Assets/Standard': ";

// A default covers only an absent field, not a wrong one: "six" read with default 6 is still an
// error. Numbers are not bent to fit either: 6.5 is not cut to 6, and 4294967296, which is 2^32,
// gets its own message about the 32-bit range.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordReaderBadFieldTest,
    ::testing::Values(
        BadFieldCase{"MissingInteger",
                     "{}",
                     [](RecordReader& r) { r.ReadInt("blockSize"); },
                     {kPrefix + "field 'blockSize' is missing"}},
        BadFieldCase{"TextForInteger",
                     R"({"blockSize": "six"})",
                     [](RecordReader& r) { r.ReadInt("blockSize", 6); },
                     {kPrefix + "field 'blockSize' must be an integer"}},
        BadFieldCase{"FractionForInteger",
                     R"({"blockSize": 6.5})",
                     [](RecordReader& r) { r.ReadInt("blockSize"); },
                     {kPrefix + "field 'blockSize' must be an integer"}},
        BadFieldCase{"IntegerBeyond32Bits",
                     R"({"blockSize": 4294967296})",
                     [](RecordReader& r) { r.ReadInt("blockSize"); },
                     {kPrefix + "field 'blockSize' must be a 32-bit integer"}},
        BadFieldCase{"TextForNumber",
                     R"({"zoomNear": "near"})",
                     [](RecordReader& r) { r.ReadFloat("zoomNear", 3); },
                     {kPrefix + "field 'zoomNear' must be a number"}},
        BadFieldCase{"NumberForBool",
                     R"({"isFixed": 1})",
                     [](RecordReader& r) { r.ReadBool("isFixed", false); },
                     {kPrefix + "field 'isFixed' must be true or false"}},
        BadFieldCase{"NumberForString",
                     R"({"gameClassName": 3})",
                     [](RecordReader& r) { r.ReadString("gameClassName"); },
                     {kPrefix + "field 'gameClassName' must be a string"}},
        BadFieldCase{"UnknownEnumName",
                     R"({"_timerType": "Sometimes"})",
                     [](RecordReader& r) { r.ReadEnumIndex("_timerType", kTimerTypes, 0); },
                     {kPrefix + "field '_timerType' must be one of None, Variable, Fixed"}},
        BadFieldCase{"ColourName",
                     R"({"qualityColor": "blue"})",
                     [](RecordReader& r) { r.ReadColor("qualityColor", Color::White()); },
                     {kPrefix + "field 'qualityColor' must be a colour written #RRGGBB or "
                                "#RRGGBBAA"}},
        BadFieldCase{"ShortVector",
                     R"({"origin": [0, 1]})",
                     [](RecordReader& r) { r.ReadVector3("origin"); },
                     {kPrefix + "field 'origin' must be an array of 3 numbers"}},
        BadFieldCase{"NestedEnum",
                     R"({"families": [{"quality": "Common"}, {"quality": "Shiny"}]})",
                     [](RecordReader& r) {
                         // The first element is valid, so the error must carry index 1, counted
                         // from zero.
                         for (auto& family : r.ReadObjects("families")) {
                             family.ReadEnumIndex("quality", kQualities);
                         }
                     },
                     {kPrefix + "field 'families[1].quality' must be one of Common, Rare"}},
        BadFieldCase{"ElementNotAnObject",
                     R"({"families": [1, {}]})",
                     [](RecordReader& r) {
                         // A bad element keeps its place in the list, so the size stays 2 and
                         // later indexes still match the JSON. Reading from it returns quietly,
                         // leaving a single error for the element itself.
                         auto families = r.ReadObjects("families");
                         EXPECT_EQ(families.size(), 2u);
                         families[0].ReadString("displayName", "");
                     },
                     {kPrefix + "field 'families[0]' must be an object"}},
        BadFieldCase{"StringListElement",
                     R"({"clips": ["Hover", 2]})",
                     [](RecordReader& r) {
                         // The bad element is left out of the result while the good one before it
                         // is kept.
                         EXPECT_EQ(r.ReadStrings("clips"), std::vector<std::string>{"Hover"});
                     },
                     {kPrefix + "field 'clips[1]' must be a string"}},
        BadFieldCase{
            "MisspeltField",
            R"({"blokSize": 6, "zoomNear": 3})",
            [](RecordReader& r) {
                // zoomNear is listed and present, so only the misspelt name is reported. The
                // absence of blockSize is no error here, since this call looks only at fields that
                // are in the record.
                constexpr std::array<std::string_view, 2> known = {"blockSize", "zoomNear"};
                r.RejectUnknownFields(known);
            },
            {kPrefix + "field 'blokSize' is not a known field"}},
        BadFieldCase{"InsideAMissingObject",
                     "{}",
                     [](RecordReader& r) {
                         // Neither read below has a default, so each would be an error on a real
                         // but empty object. Below a missing object they add nothing, and the one
                         // message names the object.
                         RecordReader source = r.ReadObject("musicSourceTemplate");
                         source.ReadString("clip");
                         source.ReadFloat("volume");
                     },
                     {kPrefix + "field 'musicSourceTemplate' is missing"}},
        BadFieldCase{"CallersOwnProblem",
                     R"({"a": {"b": -1}})",
                     [](RecordReader& r) {
                         // The value -1 is a valid number, so the read itself succeeds and the
                         // range check belongs to the caller. Fail takes the name relative to its
                         // reader and puts the path in front, which turns "b" into "a.b".
                         RecordReader a = r.ReadObject("a");
                         if (a.ReadFloat("b") <= 0) {
                             a.Fail("b", "must be above 0");
                         }
                     },
                     {kPrefix + "field 'a.b' must be above 0"}},
        BadFieldCase{"WholeRecordNotAnObject",
                     "[1, 2]",
                     [](RecordReader& r) { r.ReadInt("blockSize"); },
                     {kPrefix + "must be a JSON object"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RecordReaderTest, ReadsPresentValuesAndFallsBackForAbsentOnes) {
    Resources::Record record = Parse(R"({
        "blockSize": 8, "_defaultTimeLimit": 4294967296, "zoomNear": 7.5, "isFixed": true,
        "gameClassName": "PointsGame", "_timerType": "Fixed", "qualityColor": "#FF000080",
        "origin": [1, 2, 3], "range": [10, 15], "members": [{"name": "Full Moon"}],
        "gameBlockPrefab": null })");
    RecordReader r("Game Type Assets/Giant", &record);
    EXPECT_EQ(r.ReadInt("blockSize", 6), 8);
    // This is 2^32, the value that ReadInt refuses in the cases above; the 64-bit read takes it
    // whole.
    EXPECT_EQ(r.ReadInt64("_defaultTimeLimit"), 4294967296LL);
    EXPECT_FLOAT_EQ(r.ReadFloat("zoomNear"), 7.5f);
    EXPECT_TRUE(r.ReadBool("isFixed", false));
    EXPECT_EQ(r.ReadString("gameClassName"), "PointsGame");
    // The result is the position in the list of names: "Fixed" is the third entry of kTimerTypes,
    // so 2. Reordering that list changes what the read returns.
    EXPECT_EQ(r.ReadEnumIndex("_timerType", kTimerTypes), 2);
    // The last two digits are alpha: 0x80 is 128, and channels are divided by 255, so alpha is
    // 128/255 and not exactly one half.
    EXPECT_EQ(r.ReadColor("qualityColor"), Color(1, 0, 0, 128.0f / 255.0f));
    EXPECT_EQ(r.ReadVector3("origin"), Vector3(1, 2, 3));
    EXPECT_EQ(r.ReadInts("range", 2), (std::vector<int>{10, 15}));
    auto members = r.ReadObjects("members");
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].ReadString("name"), "Full Moon");
    EXPECT_EQ(members[0].Path(), "members[0]");

    // From here on the fields are absent or null, and each read must hand back its default without
    // recording an error.
    EXPECT_EQ(r.ReadInt("assembleSteps", 4), 4);
    EXPECT_FLOAT_EQ(r.ReadFloat("zoomFar", 8), 8.0f);
    // The record holds this field as an explicit null, which counts as absent: the default comes
    // back and Has gives false below.
    EXPECT_EQ(r.ReadString("gameBlockPrefab", "GameBlockPrefab"), "GameBlockPrefab");
    EXPECT_EQ(r.ReadEnumIndex("treasureChestFrequency", kTimerTypes, 1), 1);
    // The optional forms accept absence, whereas ReadObject on the same missing field records an
    // error in the table above.
    EXPECT_FALSE(r.ReadOptionalObject("musicSourceTemplate").has_value());
    EXPECT_TRUE(r.ReadOptionalObjects("children").empty());
    EXPECT_FALSE(r.Has("gameBlockPrefab"));
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(r.Errors().empty());
}

TEST(RecordReaderTest, AMissingRecordIsOneErrorAndEveryReadIsQuiet) {
    ScopedLogCapture log;
    // With no roots to search, no resource name can be found.
    Resources::SetRoots({});
    RecordReader r = RecordReader::Load("Game Type Assets/Nowhere");
    // The caller's default is still honoured without a record, and a read with no default gives 0.
    // Neither adds to the one error from loading.
    EXPECT_EQ(r.ReadInt("blockSize", 6), 6);
    EXPECT_EQ(r.ReadInt("blockSize"), 0);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Errors(),
              std::vector<std::string>{"Resource 'Game Type Assets/Nowhere' not found"});
    // The message must reach the log once, so the lookup and the reader may not both write it.
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{"Resource 'Game Type Assets/Nowhere' not found"});
}

TEST(RecordReaderTest, NestedReadersShareTheRecordsErrors) {
    ScopedLogCapture log;
    Resources::Record record = Parse(R"({"a": {"b": {"c": "x"}}})");
    RecordReader r("Sound Settings", &record);
    // The reader for "a" is a temporary that is gone after this statement, yet the reader for "b"
    // must go on working and still report to the outermost one.
    RecordReader c = r.ReadObject("a").ReadObject("b");
    c.ReadInt("c");
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Errors(), std::vector<std::string>{
                              "Resource 'Sound Settings': field 'a.b.c' must be an integer"});
}

}  // namespace
