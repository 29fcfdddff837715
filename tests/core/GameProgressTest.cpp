// The saved game's text form: what it keeps, and the records it refuses as a whole.
#include <gtest/gtest.h>

#include <string>

#include "core/GameProgress.h"

namespace {

// Writes one fully filled progress record to text, reads it back, and then feeds the reader
// damaged variants of the same text. Both halves start from this sample, so changing a value here
// also means changing the round-trip expectations and the JSON fragments that the refusal cases
// search for. A refusal shows as a false result together with a non-empty error.
GameProgress SampleProgress() {
    GameProgress progress;
    progress.mode = "MatchIt";
    progress.sphere = true;
    progress.fixed = false;
    progress.cubes = {{"Collectables 0", 3, {1, -2, 0.5f}}, {"Collectables 0", 3, {0, 0, 4}}};
    // With two cubes the highest valid index is 1; the SelectionOutOfRange case edits this entry
    // to 2.
    progress.selected = {1};
    progress.holderRotation = glm::normalize(Quaternion(0.9f, 0.1f, -0.3f, 0.2f));
    progress.holderOffset = {-1, 0, 0};
    progress.zoom = 0.75f;
    progress.state = {{"score", 420}, {"target", 3}};
    return progress;
}

TEST(GameProgressTest, ReadsBackWhatItWrote) {
    const GameProgress written = SampleProgress();
    std::string error;
    auto read = GameProgress::FromText(written.ToText(), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->mode, "MatchIt");
    EXPECT_TRUE(read->sphere);
    EXPECT_FALSE(read->fixed);
    ASSERT_EQ(read->cubes.size(), 2u);
    EXPECT_EQ(read->cubes[0].family, "Collectables 0");
    EXPECT_EQ(read->cubes[0].member, 3);
    EXPECT_EQ(read->cubes[0].place, Vector3(1, -2, 0.5f));
    EXPECT_EQ(read->selected, std::vector<int32_t>{1});
    // The normalized components have no short decimal form, so they are compared with a tolerance,
    // while values such as 0.5 survive the text exactly.
    EXPECT_NEAR(read->holderRotation.x, written.holderRotation.x, 1e-6);
    EXPECT_EQ(read->holderOffset, Vector3(-1, 0, 0));
    EXPECT_FLOAT_EQ(read->zoom, 0.75f);
    EXPECT_EQ(read->state, written.state);
}

struct Refused {
    const char* name;
    std::string text;
};

class GameProgressRefusalTest : public testing::TestWithParam<Refused> {};

TEST_P(GameProgressRefusalTest, RefusesTheWholeRecord) {
    // Edited answers an empty string when its fragment is not found, and empty text is refused as
    // well. Without this check, a stale fragment would let its case pass for the wrong reason.
    if (std::string(GetParam().name) != "Empty") {
        ASSERT_FALSE(GetParam().text.empty()) << "the damage was not applied";
    }
    std::string error;
    EXPECT_FALSE(GameProgress::FromText(GetParam().text, error));
    EXPECT_FALSE(error.empty());
}

// Replaces the first occurrence only, and the fragment must match the spacing and key spelling of
// ToText exactly.
std::string Edited(const std::string& from, const std::string& to) {
    std::string text = SampleProgress().ToText();
    auto at = text.find(from);
    return at == std::string::npos ? std::string() : text.replace(at, from.size(), to);
}

// The NoCubes edit moves the old list under the key x, which leaves an empty cubes list in JSON
// that still parses.
INSTANTIATE_TEST_SUITE_P(
    Damaged, GameProgressRefusalTest,
    testing::Values(Refused{"Empty", ""}, Refused{"NotJson", "{\"version\": 1, \"cubes\": ["},
                    Refused{"Array", "[1, 2]"},
                    Refused{"OtherVersion", Edited("\"version\":1", "\"version\":2")},
                    Refused{"NoMode", Edited("\"mode\":\"MatchIt\"", "\"mode\":\"\"")},
                    Refused{"NoCubes", Edited("\"cubes\":[", "\"cubes\":[],\"x\":[")},
                    Refused{"MemberOutOfRange",
                            Edited("\"Collectables 0\",3", "\"Collectables 0\",16")},
                    Refused{"SelectionOutOfRange", Edited("\"selected\":[1]", "\"selected\":[2]")},
                    Refused{"ZoomOutOfRange", Edited("\"zoom\":0.75", "\"zoom\":7")},
                    Refused{"StateNotObject",
                            Edited("\"state\":{\"score\":420,\"target\":3}", "\"state\":[]")}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

}  // namespace
