// The analytics file: one JSON line per event, kept within its size bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "collection/Analytics.h"
#include "platform/analytics/AnalyticsSink.h"

namespace {

// Parameters keep the order in which they were given: Type stays ahead of Count, which sorting by
// name would reverse. The number is written without quotes.
TEST(AnalyticsSinkTest, WritesTimeNameAndParamsInOrder) {
    const AnalyticsEvent event{"Currency Added", {{"Type", std::string("Coins")}, {"Count", 5}}};
    EXPECT_EQ(JsonLinesAnalyticsSink::FormatLine(event, "2026-12-23T05:00:00.000Z"),
              R"({"time":"2026-12-23T05:00:00.000Z","name":"Currency Added",)"
              R"("params":{"Type":"Coins","Count":5}})");
}

// Each part is padded with zeros to a fixed width, so 67 milliseconds become .067.
TEST(AnalyticsSinkTest, TimeTextIsUtcWithMilliseconds) {
    using namespace std::chrono;
    const UtcTime time{sys_days{year{2026} / January / 2} + hours{3} + minutes{4} + seconds{5} +
                       milliseconds{67}};
    EXPECT_EQ(Analytics::TimeText(time), "2026-01-02T03:04:05.067Z");
}

TEST(AnalyticsSinkTest, AFullFileMovesAsideAndEveryLineStaysReadable) {
    // The process id keeps test runs going on at the same time out of each other's files.
    const auto file = std::filesystem::temp_directory_path() /
                      ("lustrane-analytics-bound-" + std::to_string(::getpid()) + ".jsonl");
    auto older = file;
    older += ".1";
    // Leftovers would count towards the size bound, so both files go first.
    std::filesystem::remove(file);
    std::filesystem::remove(older);
    // A line here takes about 115 bytes, so two fit within 300 and ten events force the file aside
    // several times.
    JsonLinesAnalyticsSink sink(file, 300);
    for (int i = 0; i < 10; ++i) {
        sink.Record({"Collectable Discovered",
                     {{"Family", std::string("Collectables 1")}, {"Index", int64_t{i}}}},
                    "2026-12-23T05:00:00.000Z");
    }
    EXPECT_LE(std::filesystem::file_size(file), 300u);
    EXPECT_LE(std::filesystem::file_size(older), 300u);
    std::ifstream in(file);
    int last = -1;
    for (std::string line; std::getline(in, line);) {
        // parse throws on a line that was cut in two, which fails the test.
        last = nlohmann::json::parse(line)["params"]["Index"].get<int>();
    }
    EXPECT_EQ(last, 9);
    std::filesystem::remove(file);
    std::filesystem::remove(older);
}

}  // namespace
