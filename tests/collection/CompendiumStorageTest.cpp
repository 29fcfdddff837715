// The stored collection: its enciphered compact JSON, the load, and hostile stored texts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <tuple>

#include "BuildSettings.h"
#include "collection/CollectionTestSupport.h"
#include "collection/Compendium.h"
#include "persistence/AES.h"
#include "persistence/PackedDate.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using Entry = std::tuple<std::string, int32_t, int64_t, int32_t>;  // name, member, date, count

// Copies the visible collection into plain tuples, so that one comparison checks names, members,
// dates, counts and their order. Entries held aside are not part of collectionList() and do not
// appear here.
std::vector<Entry> Entries() {
    std::vector<Entry> entries;
    for (const auto& item : Compendium::collectionList()) {
        entries.emplace_back(item.familyName, item.familyIndex, item._dateDiscovered, item.qty);
    }
    return entries;
}

// Two lower-case digits per byte, the form the openssl options -S and -iv take. The loop variable
// is unsigned because a negative char would be widened and printed with leading f digits; the
// buffer holds two digits and the terminator.
std::string Hex(std::string_view text) {
    std::string hex;
    char digits[3];
    for (unsigned char c : text) {
        std::snprintf(digits, sizeof digits, "%02x", c);
        hex += digits;
    }
    return hex;
}

// Deciphers with the OpenSSL command line, not with the game's own cipher.
std::string DecipherWithOpenSsl(const std::string& base64) {
    const auto dir = std::filesystem::temp_directory_path();
    // The process id in the names keeps test processes that run at the same time from overwriting
    // each other's files.
    const auto stem = "lustrane-openssl-" + std::to_string(::getpid());
    const auto input = dir / (stem + ".b64");
    const auto password = dir / (stem + ".pw");
    // Both streams are temporaries that are flushed and closed at the end of their statement, so
    // the files are complete before openssl starts.
    std::ofstream(input) << base64;
    std::ofstream(password) << BuildSettings::kCollectionPassword;
    // These options have to match the game's cipher exactly: AES-256 in CBC mode, a key derived by
    // PBKDF2 with SHA-1 in 1000 rounds, and the salt and initial vector given explicitly. -A makes
    // openssl accept the base64 as a single long line.
    const std::string command = "openssl enc -d -aes-256-cbc -pbkdf2 -iter 1000 -md sha1 -S " +
                                Hex(BuildSettings::kCipherDefaultSalt) + " -iv " +
                                Hex(BuildSettings::kCipherDefaultInitialVector) +
                                " -base64 -A -pass file:" + password.string() + " -in " +
                                input.string();
    std::string output;
    // If the pipe cannot be opened or openssl prints nothing, the result is an empty string, and
    // the comparison in the calling test fails.
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
            output.append(buffer, n);
        }
        ::pclose(pipe);
    }
    std::filesystem::remove(input);
    std::filesystem::remove(password);
    return output;
}

class CompendiumStorageTest : public collectiontest::CollectionFixture {};

// Pins the stored format down to the byte: key order, no spaces, entries in the order they were
// added and the date as a packed whole number. Any change here means that existing saves are read
// by different rules.
TEST_F(CompendiumStorageTest, TheStoredTextDeciphersWithOpenSslIntoCompactJson) {
    Compendium::AddItem(MakeCube(1, 3), 2);
    Compendium::AddItem(MakeCube(0, 0), 1);
    Compendium::SaveCompendiumData(false);
    const int64_t day = PackedDate::Pack(DateTime::Today());
    const std::string expected =
        R"({"collectionList":[{"familyName":"Collectables 1","familyIndex":3,"_dateDiscovered":)" +
        std::to_string(day) +
        R"(,"qty":2},{"familyName":"Collectables 0","familyIndex":0,"_dateDiscovered":)" +
        std::to_string(day) + R"(,"qty":1}]})";
    EXPECT_EQ(DecipherWithOpenSsl(PlayerPrefs::GetString(Compendium::SaveFileName)), expected);
    // The save also writes its own time under a separate key, as text and in UTC, while the
    // discovery dates use the local DateTime::Today().
    EXPECT_EQ(PlayerPrefs::GetString(Compendium::kLastSaveTimeKey),
              PackedDate::ToText(DateTime::UtcNow()));
}

// The removed design belongs to the expected result: RemoveItem leaves an entry with count 0, so
// two entries must survive the round trip.
TEST_F(CompendiumStorageTest, ALoadBringsBackEveryEntryAndLogsOnlyTheCountAtInformation) {
    Compendium::AddItem(MakeCube(2, 15), 4);
    Compendium::AddItem(MakeCube(0, 1), 1);
    Compendium::RemoveItem(MakeCube(0, 1));
    Compendium::SaveCompendiumData(false);
    const auto saved = Entries();
    // Importing an empty list clears the collection in memory, so whatever is found after the load
    // must come from the stored text.
    Compendium::ImportCollectedItemsList({});
    // The capture starts after the save and the import, so the exact comparison of messages covers
    // the load alone.
    ScopedLogCapture log;
    Compendium::LoadLocalSavedData();
    EXPECT_EQ(Entries(), saved);
    EXPECT_EQ(log->Messages(LogLevel::Info),
              std::vector<std::string>{"DBug: Compendium loaded 2 items"});
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
    // The collection's JSON must not reach the log at this level; its key name would give it away
    // in any message.
    for (const auto& entry : log->Entries()) {
        EXPECT_EQ(entry.message.find("collectionList"), std::string::npos) << entry.message;
    }
}

TEST_F(CompendiumStorageTest, TheCollectionTextIsLoggedAtDebugLevel) {
    Compendium::SaveCompendiumData(false);
    // The minimum level is lowered before the load, since the full collection text is written as a
    // Debug message.
    Log::SetMinimumLevel(LogLevel::Debug);
    ScopedLogCapture log;
    Compendium::LoadLocalSavedData();
    EXPECT_EQ(
        log->Messages(LogLevel::Debug),
        std::vector<std::string>{R"(DBug: Compendium collection text: {"collectionList":[]})"});
}

// With no stored key the load leaves the list empty, starts no achievement check and writes
// nothing back.
TEST_F(CompendiumStorageTest, AFreshInstallLoadsNothingAndStartsNoCheck) {
    Compendium::LoadLocalSavedData();
    EXPECT_EQ(Compendium::EntryCount(), 0);
    EXPECT_FALSE(Compendium::achievementCheckPending());
    EXPECT_FALSE(PlayerPrefs::HasKey(Compendium::SaveFileName));
}

// Covers the fallback path: deciphering fails, one error is logged, and the same text is then
// parsed as JSON. Because that succeeds, no copy is put under the unreadable key.
TEST_F(CompendiumStorageTest, APlainJsonTextLoadsAfterTheDecipherErrorIsLogged) {
    PlayerPrefs::SetString(
        Compendium::SaveFileName,
        R"({"collectionList":[{"familyName":"Collectables 0","familyIndex":2,"_dateDiscovered":7,"qty":3}]})");
    ScopedLogCapture log;
    Compendium::LoadLocalSavedData();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"Collectables 0", 2, 7, 3}}));
    EXPECT_EQ(log->Messages(LogLevel::Error),
              std::vector<std::string>{
                  "DBug: Compendium could not decipher the stored collection; reading it as "
                  "plain text"});
    EXPECT_FALSE(PlayerPrefs::HasKey(Compendium::kUnreadableBackupKey));
}

TEST_F(CompendiumStorageTest, EntriesOfDesignsTheCatalogueLacksStayStoredThroughLaterSaves) {
    // Family 7 and member 6 of the four-member family 0 are unknown to this catalogue; the
    // two entries of family 7's member 2 are one design held twice, not two finds.
    PlayerPrefs::SetString(
        Compendium::SaveFileName,
        *AES::Encrypt(
            R"({"collectionList":[)"
            R"({"familyName":"Collectables 7","familyIndex":2,"_dateDiscovered":9,"qty":1},)"
            R"({"familyName":"Collectables 0","familyIndex":1,"_dateDiscovered":7,"qty":2},)"
            R"({"familyName":"Collectables 0","familyIndex":6,"_dateDiscovered":8,"qty":4},)"
            R"({"familyName":"Collectables 7","familyIndex":2,"_dateDiscovered":5,"qty":3}]})",
            BuildSettings::kCollectionPassword));
    ScopedLogCapture log;
    Compendium::LoadLocalSavedData();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"Collectables 0", 1, 7, 2}}));
    // Only the known entry counts towards the total; the 1, 4 and 3 copies held aside do not.
    EXPECT_EQ(Compendium::TotalCollectedItems(), 2);
    // One warning is logged per stored entry, in stored order, so the design of family 7 that
    // occurs twice is reported twice.
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              (std::vector<std::string>{
                  "DBug: Compendium keeps an entry of the unknown family Collectables 7 aside; "
                  "it stays stored",
                  "DBug: Compendium keeps member 6 of Collectables 0, which the family does not "
                  "have, aside; it stays stored",
                  "DBug: Compendium keeps an entry of the unknown family Collectables 7 aside; "
                  "it stays stored"}));

    // A later change and save must write the new design and the ones held aside together;
    // otherwise the first save after loading would erase them.
    Compendium::AddItem(MakeCube(1, 0), 1);
    Compendium::SaveCompendiumData(false);
    const auto stored = AES::Decrypt(PlayerPrefs::GetString(Compendium::SaveFileName),
                                     BuildSettings::kCollectionPassword);
    ASSERT_TRUE(stored);
    const int64_t today = PackedDate::Pack(DateTime::Today());
    // Parses the stored text directly instead of loading it, because a load would move the unknown
    // entries out of sight again.
    const auto wrapper = Compendium::CollectionWrapper::FromJsonText(*stored);
    ASSERT_TRUE(wrapper);
    std::vector<Entry> storedEntries;
    for (const auto& item : wrapper->collectionList) {
        storedEntries.emplace_back(item.familyName, item.familyIndex, item._dateDiscovered,
                                   item.qty);
    }
    // Known entries come first, those held aside follow. The two entries of family 7 have become
    // one with date 5 and count 3, not the sum 4, unlike duplicates of known designs, whose counts
    // are added up.
    EXPECT_EQ(storedEntries, (std::vector<Entry>{{"Collectables 0", 1, 7, 2},
                                                 {"Collectables 1", 0, today, 1},
                                                 {"Collectables 7", 2, 5, 3},
                                                 {"Collectables 0", 6, 8, 4}}));

    // A catalogue whose first family has grown finds its member 6 again.
    families[0]->members.resize(8);
    Compendium::LoadLocalSavedData();
    // Member 6 now lies within the eight members and returns with its old date and count, behind
    // the known entries. The family 7 entry remains the one held aside.
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"Collectables 0", 1, 7, 2},
                                             {"Collectables 1", 0, today, 1},
                                             {"Collectables 0", 6, 8, 4}}));
    EXPECT_EQ(Compendium::heldAsideList().size(), 1u);
}

// The entries are kept with count 0 rather than dropped, and the two negative ones share a single
// warning that gives their number. The smallest 64-bit value is included, and a missing date reads
// as 0.
TEST_F(CompendiumStorageTest, NegativeStoredCountsReadAsZeroWithOneWarning) {
    PlayerPrefs::SetString(
        Compendium::SaveFileName,
        *AES::Encrypt(
            R"({"collectionList":[)"
            R"({"familyName":"Collectables 0","familyIndex":0,"qty":-4},)"
            R"({"familyName":"Collectables 0","familyIndex":1,"qty":3},)"
            R"({"familyName":"Collectables 1","familyIndex":2,"qty":-9223372036854775808}]})",
            BuildSettings::kCollectionPassword));
    ScopedLogCapture log;
    Compendium::LoadLocalSavedData();
    EXPECT_EQ(Entries(), (std::vector<Entry>{{"Collectables 0", 0, 0, 0},
                                             {"Collectables 0", 1, 0, 3},
                                             {"Collectables 1", 2, 0, 0}}));
    EXPECT_EQ(log->Messages(LogLevel::Warning),
              std::vector<std::string>{"DBug: Compendium: 2 collection entries held a negative "
                                       "count; each reads as 0"});
}

// The JSON value put behind "collectionList" and the entries expected after the load.
struct HostileCase {
    const char* name;
    const char* listJson;  // the value of "collectionList"
    std::vector<Entry> entries;
};

class HostileImportTest : public collectiontest::CollectionFixture,
                          public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileImportTest, ImportsWhatItCanReadAndSkipsTheRest) {
    const std::string json = std::string(R"({"collectionList":)") + GetParam().listJson + "}";
    // The text is enciphered properly, so deciphering succeeds and any trouble lies in the list
    // itself. That is why no error may be logged and no unreadable copy kept, whatever the entries
    // contain.
    PlayerPrefs::SetString(Compendium::SaveFileName,
                           *AES::Encrypt(json, BuildSettings::kCollectionPassword));
    ScopedLogCapture log;
    Compendium::LoadLocalSavedData();
    EXPECT_EQ(Entries(), GetParam().entries);
    EXPECT_TRUE(log->Messages(LogLevel::Error).empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(Compendium::kUnreadableBackupKey));
    for (const auto& item : Compendium::collectionList()) {
        EXPECT_GE(item.qty, 0);
    }
}

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Some results worked out: duplicates with 2 and 3 copies give 5 and keep date 5; 2147483647 + 5
// stays at the limit. Family 0 has members 0 to 3 and family 2 has 0 to 15, so 4 and 16 are just
// outside. Member 4294967296 would become 0 if cut to 32 bits and is skipped instead. As a count
// the same number is clamped to the limit, while a count beyond 64 bits loses its entry.
INSTANTIATE_TEST_SUITE_P(
    Texts, HostileImportTest,
    ::testing::Values(
        HostileCase{"NegativeCountReadsAsZero",
                    R"([{"familyName":"Collectables 0","familyIndex":1,"qty":-4}])",
                    {{"Collectables 0", 1, 0, 0}}},
        HostileCase{"DuplicatesMergeKeepingTheFirstDate",
                    R"([{"familyName":"Collectables 1","familyIndex":2,"_dateDiscovered":5,"qty":2},
                        {"familyName":"Collectables 1","familyIndex":2,"_dateDiscovered":9,"qty":3}])",
                    {{"Collectables 1", 2, 5, 5}}},
        HostileCase{"MergedCountsSaturate",
                    R"([{"familyName":"Collectables 0","familyIndex":0,"qty":2147483647},
                        {"familyName":"Collectables 0","familyIndex":0,"qty":5}])",
                    {{"Collectables 0", 0, 0, kMax}}},
        HostileCase{"UnknownFamilySkipped",
                    R"([{"familyName":"Nowhere","familyIndex":0,"qty":1},
                        {"familyName":"Collectables 0","familyIndex":0,"qty":1}])",
                    {{"Collectables 0", 0, 0, 1}}},
        HostileCase{"OutOfRangeMembersSkipped",
                    R"([{"familyName":"Collectables 0","familyIndex":4,"qty":1},
                        {"familyName":"Collectables 0","familyIndex":-1,"qty":1},
                        {"familyName":"Collectables 2","familyIndex":16,"qty":1},
                        {"familyName":"Collectables 2","familyIndex":15,"qty":1}])",
                    {{"Collectables 2", 15, 0, 1}}},
        HostileCase{"WrongTypesSkipped",
                    R"([{"familyName":7,"familyIndex":0},
                        {"familyName":"Collectables 0","familyIndex":"1","qty":1},
                        {"familyName":"Collectables 0","familyIndex":1,"qty":1.5},
                        {"familyName":"Collectables 0","familyIndex":2,"_dateDiscovered":"x"},
                        3, null, [],
                        {"familyName":"Collectables 0","familyIndex":3,"qty":1}])",
                    {{"Collectables 0", 3, 0, 1}}},
        HostileCase{"AbsurdNumbers",
                    R"([{"familyName":"Collectables 0","familyIndex":4294967296,"qty":1},
                        {"familyName":"Collectables 0","familyIndex":0,"qty":99999999999999999999},
                        {"familyName":"Collectables 0","familyIndex":1,"qty":4294967296},
                        {"familyName":"Collectables 0","familyIndex":2,"qty":-9223372036854775808}])",
                    {{"Collectables 0", 1, 0, kMax}, {"Collectables 0", 2, 0, 0}}},
        HostileCase{"NullListIsEmpty", "null", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The flag decides whether the text is enciphered before it is stored, which separates failures of
// deciphering from failures of parsing.
struct UnreadableCase {
    const char* name;
    const char* stored;
    bool enciphered;
};

class UnreadableStoredTextTest : public collectiontest::CollectionFixture,
                                 public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableStoredTextTest, ChangesNothingAndKeepsTheTextBeforeTheNextSave) {
    const std::string stored =
        GetParam().enciphered ? *AES::Encrypt(GetParam().stored, BuildSettings::kCollectionPassword)
                              : std::string(GetParam().stored);
    // This entry is in memory before the failed load and must still be there after it: an
    // unreadable text does not empty the collection.
    Compendium::AddItem(MakeCube(0, 0), 2);
    PlayerPrefs::SetString(Compendium::SaveFileName, stored);
    ScopedLogCapture log;
    Compendium::LoadLocalSavedData();
    EXPECT_EQ(Entries(),
              (std::vector<Entry>{{"Collectables 0", 0, PackedDate::Pack(DateTime::Today()), 2}}));
    const auto errors = log->Messages(LogLevel::Error);
    // An ASSERT, because errors.back() on an empty vector would be undefined. Only the last
    // message is compared, since a text that cannot be deciphered logs that error first.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back(),
              "DBug: Compendium could not read the stored collection (neither a collection nor "
              "a deciphered one); it was kept under Collection_DataV1.00_unreadable");
    // The save replaces the text under SaveFileName, so from here on the backup key holds the sole
    // copy, exactly as it was stored.
    Compendium::SaveCompendiumData(false);
    EXPECT_EQ(PlayerPrefs::GetString(Compendium::kUnreadableBackupKey), stored);
}

// The first text fails at deciphering and is no JSON either. The other three decipher well but are
// not a collection: a list that is an object, a bare array and a text cut off in the middle.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableStoredTextTest,
    ::testing::Values(UnreadableCase{"Garbage", "not a collection at all", false},
                      UnreadableCase{"ListNotAList", R"({"collectionList":{"qty":1}})", true},
                      UnreadableCase{"NotAnObject", R"([1,2,3])", true},
                      UnreadableCase{"CutShort", R"({"collectionList":[{"familyName":)", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
