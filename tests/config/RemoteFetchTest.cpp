// The remote settings fetched for real: a document served on 127.0.0.1 (or a file), the answer
// delivered by the frame loop, the profile's cache used when a later fetch fails.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "config/RemoteConfigManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PrefsTestSupport.h"
#include "platform/remoteconfig/LocalHttpServer.h"
#include "platform/remoteconfig/local/LocalRemoteConfig.h"

namespace {

using namespace std::chrono_literals;

// Runs the fetch from end to end against a local server or a file, with a real worker thread
// behind it. StartFetch installs the service and starts the manager, RunFramesUntilAnswered turns
// frames until the answer is delivered, and the tests then read origin, settings, log and cache
// file. A remote answer changes the settings and is cached; a cached or default answer leaves the
// built-in values in force. Temporary directories keep the cache of each test apart.
bool Mentions(const CaptureLogSink& log, const std::string& part) {
    for (const LogEntry& e : log.Entries()) {
        if (e.message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Runs frames until the manager has its answer; the worker thread is real, so this waits on
// real time, bounded.
bool RunFramesUntilAnswered() {
    // The bound is well above the 5 s default time-out of StartFetch, so a fetch that times out
    // can still report its answer. The steady clock is unaffected by changes to the system time.
    const auto end = std::chrono::steady_clock::now() + 15s;
    while (!RemoteConfigManager::fetchComplete() && std::chrono::steady_clock::now() < end) {
        Engine::RunFrame(Engine::kHeadlessFrameSeconds);
        // Gives the worker thread time to progress instead of spinning through frames.
        std::this_thread::sleep_for(1ms);
    }
    // Asks again instead of returning true, because the loop also ends when time runs out. Callers
    // wrap this in ASSERT_TRUE so that they don't judge settings that never got an answer.
    return RemoteConfigManager::fetchComplete();
}

// An empty url or cache path means that source is not configured. Some tests leave out one of
// them, and one leaves out both.
void StartFetch(const std::string& url, const std::filesystem::path& cache,
                std::chrono::milliseconds timeout = 5s) {
    LocalRemoteConfigOptions options;
    options.url = url;
    options.cacheFile = cache;
    options.limits.timeout = timeout;
    // The service has to be in place before Init, which asks it for the settings.
    RemoteConfigManager::SetService(std::make_shared<LocalRemoteConfig>(options));
    RemoteConfigManager::Init();
}

// The settings sit one level down, under the RemoteSettings member, so tests pass only the inner
// object.
std::string Document(const std::string& settings) {
    return R"({"RemoteSettings": )" + settings + "}";
}

// Both values differ from the defaults, 75 and 14, so a test can tell whether the document was
// applied.
const std::string kTuned = Document(R"({"PointsGameMinCoins": 99, "MaxBonusLevel": 20})");

// The first group of fields is what the server sends, the rest what the game must end up with. The
// three settings are checked in each case, to show that one bad member does not drag down its
// neighbours.
struct ServedCase {
    const char* name;
    int status;
    std::string body;
    std::chrono::milliseconds delay;
    ConfigOrigin origin;
    int32_t minCoins;
    float lowChance;
    float interstitialDelay;
    const char* warning;  // a warning that must have been logged ("" for none required)
};

class ServedDocument : public ::testing::TestWithParam<ServedCase> {};

TEST_P(ServedDocument, AnswersAsTheServerDid) {
    const ServedCase& c = GetParam();
    prefs_test::TempDir dir;
    ScopedLogCapture log;
    LocalHttpServer server({c.status, c.body, c.delay});
    // The short limit of 400 ms keeps the slow case quick: its server waits 3000 ms, while the
    // other cases answer without delay.
    StartFetch(server.Url(), dir.Path() / "remote-config.json", 400ms);
    // The answer must arrive through a later frame, never inside Init, so code that has just
    // called Init can't rely on fetched values.
    EXPECT_FALSE(RemoteConfigManager::fetchComplete()) << "answered inside the call that asked";
    ASSERT_TRUE(RunFramesUntilAnswered());
    EXPECT_EQ(RemoteConfigManager::origin(), c.origin);
    const RemoteConfigSettings& s = RemoteConfigManager::settings();
    EXPECT_EQ(s.PointsGameMinCoins, c.minCoins);
    EXPECT_FLOAT_EQ(s.TreasureChestLowFrequency, c.lowChance);
    EXPECT_FLOAT_EQ(s.InterstialDelaySeconds, c.interstitialDelay);
    if (*c.warning != '\0') {
        EXPECT_TRUE(Mentions(*log, c.warning)) << c.warning;
    }
    // Only a document that was a JSON object is kept for later runs.
    EXPECT_EQ(std::filesystem::exists(dir.Path() / "remote-config.json"),
              c.origin == ConfigOrigin::Remote);
}

// A document counts as Remote even when some members are refused: PartlyBad keeps 75 and 60 but
// takes 0.5. Failures of the whole document, such as an array, HTTP 500 or a late reply, give
// Default. TooLarge pads with 300 * 1024 = 307200 characters, above the 262144 byte limit.
INSTANTIATE_TEST_SUITE_P(
    Documents, ServedDocument,
    ::testing::Values(
        ServedCase{"Good", 200, kTuned, 0ms, ConfigOrigin::Remote, 99, 0.25f, 60, ""},
        ServedCase{"PartlyBad", 200,
                   Document(R"({"PointsGameMinCoins": -5, "TreasureChestLowFrequency": 0.5,
                      "InterstialDelaySeconds": -1, "NoSuchField": 3})"),
                   0ms, ConfigOrigin::Remote, 75, 0.5f, 60,
                   "ignored member InterstialDelaySeconds outside its range"},
        ServedCase{"WrongTypes", 200,
                   Document(R"({"PointsGameMinCoins": "99", "TreasureChestLowFrequency": [1],
                      "InterstialDelaySeconds": 30})"),
                   0ms, ConfigOrigin::Remote, 75, 0.25f, 30,
                   "ignored member PointsGameMinCoins of the wrong type"},
        ServedCase{"NotAnObject", 200, "[1, 2, 3]", 0ms, ConfigOrigin::Default, 75, 0.25f, 60,
                   "the document is not a JSON object"},
        ServedCase{"TooLarge", 200, Document(R"({"pad": ")" + std::string(300 * 1024, 'x') + "\"}"),
                   0ms, ConfigOrigin::Default, 75, 0.25f, 60, "larger than 262144 bytes"},
        ServedCase{"ServerError", 500, kTuned, 0ms, ConfigOrigin::Default, 75, 0.25f, 60,
                   "the server answered HTTP 500"},
        ServedCase{"SlowPastTheTimeOut", 200, kTuned, 3000ms, ConfigOrigin::Default, 75, 0.25f, 60,
                   "no answer within 400 ms"}),
    [](const auto& info) { return std::string(info.param.name); });

// The server lives only inside the inner block, while its address is kept outside. Leaving the
// block makes that address dead for the second fetch, and the first fetch has by then filled the
// cache.
TEST(RemoteFetchTest, ADownServerFallsBackToTheCachedAnswerWhichKeepsTheDefaults) {
    prefs_test::TempDir dir;
    const auto cache = dir.Path() / "remote-config.json";
    std::string deadUrl;
    {
        LocalHttpServer server({200, kTuned, 0ms});
        deadUrl = server.Url();
        StartFetch(server.Url(), cache);
        ASSERT_TRUE(RunFramesUntilAnswered());
        ASSERT_EQ(RemoteConfigManager::origin(), ConfigOrigin::Remote);
        EXPECT_EQ(RemoteConfigManager::settings().MaxBonusLevel, 20);
    }
    // The next run cannot reach the server: the cache answers, and a cached answer leaves the
    // built-in defaults in force.
    Engine::ResetAll();
    // Capturing starts only now, so the message found below belongs to the second run.
    ScopedLogCapture log;
    StartFetch(deadUrl, cache);
    ASSERT_TRUE(RunFramesUntilAnswered());
    EXPECT_EQ(RemoteConfigManager::origin(), ConfigOrigin::Cached);
    // The cached document says 20, yet the value is 14: the cache decides the reported origin, not
    // the settings.
    EXPECT_EQ(RemoteConfigManager::settings().MaxBonusLevel, 14);
    EXPECT_TRUE(Mentions(*log, "Remote configuration: could not fetch " + deadUrl));
}

// Same dead address, but no earlier run has written a cache, so the answer is Default instead of
// Cached.
TEST(RemoteFetchTest, ADownServerWithoutACacheAnswersDefault) {
    prefs_test::TempDir dir;
    std::string deadUrl;
    {
        LocalHttpServer server({200, kTuned, 0ms}, 0, 1ms);
        deadUrl = server.Url();
    }
    StartFetch(deadUrl, dir.Path() / "remote-config.json");
    ASSERT_TRUE(RunFramesUntilAnswered());
    EXPECT_EQ(RemoteConfigManager::origin(), ConfigOrigin::Default);
    EXPECT_EQ(RemoteConfigManager::settings().PointsGameMinCoins, 75);
}

TEST(RemoteFetchTest, ADamagedCacheIsNotUsedAndNotOverwrittenByDefaults) {
    prefs_test::TempDir dir;
    const auto cache = dir.Path() / "remote-config.json";
    // The temporary stream is closed at the end of this statement, so the broken text is on disk
    // before the fetch starts.
    std::ofstream(cache) << "{\"RemoteSettings\": ";
    ScopedLogCapture log;
    StartFetch("", cache);
    ASSERT_TRUE(RunFramesUntilAnswered());
    EXPECT_EQ(RemoteConfigManager::origin(), ConfigOrigin::Default);
    EXPECT_TRUE(Mentions(*log, "is not a JSON object; it is not used"));
    // The bytes must be unchanged: falling back to defaults does not write to the cache file.
    EXPECT_EQ(prefs_test::ReadBytes(cache), "{\"RemoteSettings\": ");
}

TEST(RemoteFetchTest, AFileAddressIsReadLikeAServedDocument) {
    prefs_test::TempDir dir;
    const auto document = dir.Path() / "tuning.json";
    std::ofstream(document) << kTuned;
    // The path is absolute and brings its own leading slash, which completes the file address. No
    // cache path is given.
    StartFetch("file://" + document.string(), "");
    ASSERT_TRUE(RunFramesUntilAnswered());
    EXPECT_EQ(RemoteConfigManager::origin(), ConfigOrigin::Remote);
    EXPECT_EQ(RemoteConfigManager::settings().PointsGameMinCoins, 99);
    // Only the two settings that differ from their defaults are listed, with their values as text.
    EXPECT_EQ(RemoteConfigManager::ChangedValues(),
              (std::vector<std::pair<std::string, std::string>>{{"PointsGameMinCoins", "99"},
                                                                {"MaxBonusLevel", "20"}}));
}

// Even with nothing to fetch, the answer waits for a frame. One frame is enough here, so no
// waiting loop is needed.
TEST(RemoteFetchTest, NothingConfiguredAnswersDefaultOnTheNextFrame) {
    StartFetch("", "");
    EXPECT_FALSE(RemoteConfigManager::fetchComplete());
    Engine::RunFrame(Engine::kHeadlessFrameSeconds);
    EXPECT_TRUE(RemoteConfigManager::fetchComplete());
    EXPECT_EQ(RemoteConfigManager::origin(), ConfigOrigin::Default);
}

struct AddressCase {
    const char* url;
    bool taken;
};

class Address : public ::testing::TestWithParam<AddressCase> {};

// RefusalOf gives an empty text when an address is accepted. Plain http is accepted only for the
// local machine, and the host is compared whole: a longer name that merely starts with the
// loopback address is refused. A local host does not rescue an unsupported scheme.
TEST_P(Address, OnlySafeAddressesAreFetched) {
    EXPECT_EQ(RefusalOf(GetParam().url).empty(), GetParam().taken) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(
    Urls, Address,
    ::testing::Values(AddressCase{"https://config.example.com/lustrane.json", true},
                      AddressCase{"file:///home/me/tuning.json", true},
                      AddressCase{"http://127.0.0.1:8080/c.json", true},
                      AddressCase{"http://localhost/c.json", true},
                      AddressCase{"http://[::1]:9000/c.json", true},
                      AddressCase{"http://config.example.com/c.json", false},
                      AddressCase{"http://127.0.0.1.example.com/c.json", false},
                      AddressCase{"ftp://example.com/c.json", false},
                      AddressCase{"gopher://127.0.0.1/", false}, AddressCase{"not a url", false}));

}  // namespace
