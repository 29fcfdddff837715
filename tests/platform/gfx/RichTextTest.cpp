/*
 * Checks the parsing of text with size, color and b tags into runs, each a stretch of text with
 * one size, colour and weight. Parse takes the base style and the tags change it from there; a
 * closing tag brings back the style that was in force before its opening tag. Anything that is not
 * a valid tag stays in the text as written. Strip follows the same rules but returns only the
 * text.
 */
#include "platform/gfx/RichText.h"

#include <gtest/gtest.h>

namespace {

constexpr Color kBase{0.5f, 0.5f, 0.5f, 1};
constexpr Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};

// One input and the runs expected from it, in order. An empty list means that the text gives no
// run at all.
struct RunCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

class RichTextTest : public testing::TestWithParam<RunCase> {};

// Base style: 20 px, grey, regular.
TEST_P(RichTextTest, SplitsIntoRuns) {
    const RunCase& c = GetParam();
    std::vector<TextRun> runs = RichText::Parse(c.text, 20, kBase, false);
    // A wrong count must end the test here, as the loop indexes both lists by the same number.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << i;
        EXPECT_FLOAT_EQ(runs[i].size, c.runs[i].size) << i;
        EXPECT_EQ(runs[i].color, c.runs[i].color) << i;
        EXPECT_EQ(runs[i].bold, c.runs[i].bold) << i;
    }
}

// In SizePercentIsOfTheBase both tags mean 50 % of 20, so the inner text is 10 px and not 5. The
// style is then the same for x and y, and they come out as one run. In ColorWithAlpha the last two
// digits, 80 in hexadecimal, are 128 of 255. Tag names and hex digits work in either case, and an
// unclosed tag holds to the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    testing::Values(
        RunCase{"Plain", "Score 12", {{"Score 12", 20, kBase, false}}}, RunCase{"Empty", "", {}},
        RunCase{"SizePercent",
                "a<size=150%>b</size>c",
                {{"a", 20, kBase, false}, {"b", 30, kBase, false}, {"c", 20, kBase, false}}},
        RunCase{"SizePixels", "<size=12>x", {{"x", 12, kBase, false}}},
        RunCase{"SizePercentIsOfTheBase",
                "<size=50%><size=50%>x</size>y</size>",
                {{"xy", 10, kBase, false}}},
        RunCase{"ColorHex",
                "<color=#FF0000>red</color> grey",
                {{"red", 20, kRed, false}, {" grey", 20, kBase, false}}},
        RunCase{"ColorWithAlpha",
                "<color=#00FF0080>g</color>",
                {{"g", 20, {0, 1, 0, 128 / 255.0f}, false}}},
        RunCase{"ColorName", "<color=red>r", {{"r", 20, kRed, false}}},
        RunCase{"ColorQuoted", "<color=\"#00ff00\">g", {{"g", 20, kGreen, false}}},
        RunCase{"Bold", "<b>Big</b> win", {{"Big", 20, kBase, true}, {" win", 20, kBase, false}}},
        RunCase{"UpperCaseTags",
                "<B>x</B><COLOR=#FF0000>y",
                {{"x", 20, kBase, true}, {"y", 20, kRed, false}}},
        RunCase{"Nested",
                "<b>a<color=#FF0000>b<size=200%>c</size>d</color>e</b>f",
                {{"a", 20, kBase, true},
                 {"b", 20, kRed, true},
                 {"c", 40, kRed, true},
                 {"d", 20, kRed, true},
                 {"e", 20, kBase, true},
                 {"f", 20, kBase, false}}},
        RunCase{"NestedColoursRestoreInOrder",
                "<color=#FF0000>r<color=#00FF00>g</color>r</color>",
                {{"r", 20, kRed, false}, {"g", 20, kGreen, false}, {"r", 20, kRed, false}}},
        RunCase{"UnknownTagIsText", "<i>x</i>", {{"<i>x</i>", 20, kBase, false}}},
        RunCase{"BadSizeIsText", "<size=big>x", {{"<size=big>x", 20, kBase, false}}},
        RunCase{"BadColorIsText", "<color=#GG0000>x", {{"<color=#GG0000>x", 20, kBase, false}}},
        RunCase{"UnclosedAngleIsText", "1 < 2", {{"1 < 2", 20, kBase, false}}},
        RunCase{"AngleBeforeATag", "a<<b>c", {{"a<", 20, kBase, false}, {"c", 20, kBase, true}}},
        RunCase{"StrayClosingTagIsDropped", "a</b>b</size>", {{"ab", 20, kBase, false}}},
        RunCase{"UnclosedTagRunsToTheEnd", "<b>ab", {{"ab", 20, kBase, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RichTextStripTest, LeavesTheShownText) {
    // The tags that Parse knows disappear, while the unknown i tag stays, just as it would be
    // shown.
    EXPECT_EQ(RichText::Strip("<b>Gold</b> <size=80%>x<color=#FFFFFF>2</color></size> <i>"),
              "Gold x2 <i>");
}

TEST(RichTextAlphaTest, TheTextsAlphaStillFadesATaggedColour) {
    // The tag names an opaque red, but the base alpha of 0.5 still applies, so the run is red at
    // 0.5. If the tag replaced the whole colour, tagged words would stay solid while the rest of a
    // text fades.
    auto runs = RichText::Parse("<color=#FF0000>r", 10, Color(1, 1, 1, 0.5f), false);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].color, Color(1, 0, 0, 0.5f));
}

}  // namespace
