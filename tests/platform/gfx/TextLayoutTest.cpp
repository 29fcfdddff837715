/*
 * Checks that text is turned into one textured quad per visible glyph, with the right position,
 * line breaks, alignment and styling. Expected values are not fixed pixel numbers: they come from
 * the glyph atlas's own metrics, or from laying out a simpler text and shifting it, so they follow
 * the installed font. The atlas is shared by the whole process, so the test that counts pages has
 * to reset it first. The parameterised suites reuse the fixture that skips when the font is
 * absent.
 */
#include "platform/gfx/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/gfx/ttf/GlyphAtlas.h"

namespace {

constexpr float kSize = 20;

// The width of a line as the layout measures it: advances plus kerning.
float Width(std::string_view text, float size = kSize, bool bold = false) {
    // Wrapping is off so that the default rect cannot break the text and shorten the measured
    // width.
    TextSettings settings;
    settings.fontSize = size;
    settings.bold = bold;
    settings.wrap = false;
    return TextLayout::PreferredSize(text, settings).x;
}

// This is the edge of the glyph's bitmap, not the pen position; the two differ by the glyph's
// offset.x.
float Left(const UiQuad& quad) {
    return quad.corners[0].x;
}
float Top(const UiQuad& quad) {
    return quad.corners[0].y;
}

class TextLayoutTest : public testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running, so the tests may use the font
    // without checking again.
    void SetUp() override {
        if (!TextLayout::IsAvailable()) {
            GTEST_SKIP() << "DejaVu Sans is not installed";
        }
    }
};

TEST_F(TextLayoutTest, PlacesGlyphsOnTheBaselineFromTheRectsCorner) {
    TextSettings settings;
    settings.fontSize = kSize;
    settings.rectSize = {300, 100};
    settings.origin = {40, 10};
    TextLayoutResult result = TextLayout::Layout("Hi", settings);
    ASSERT_EQ(result.quads.size(), 2u);
    FontMetrics metrics = GlyphAtlas::Metrics(20, false);
    const Glyph& h = GlyphAtlas::Get('H', 20, false);
    // h is still read after this second lookup, so fetching a glyph must leave references to
    // earlier ones valid.
    const Glyph& i = GlyphAtlas::Get('i', 20, false);
    // The pen starts at the origin's x, and the baseline lies one ascent below the origin's y.
    // Glyph offsets are added to that point, so offset.y is negative for ink above the baseline.
    float baseline = 10 + metrics.ascent;
    float kern = GlyphAtlas::Kerning('H', 'i', 20, false);
    EXPECT_FLOAT_EQ(Left(result.quads[0]), 40 + h.offset.x);
    EXPECT_FLOAT_EQ(Top(result.quads[0]), baseline + h.offset.y);
    EXPECT_FLOAT_EQ(result.quads[0].corners[2].x, 40 + h.offset.x + h.size.x);
    EXPECT_FLOAT_EQ(result.quads[0].corners[2].y, baseline + h.offset.y + h.size.y);
    EXPECT_FLOAT_EQ(Left(result.quads[1]), 40 + h.advance + kern + i.offset.x);
    EXPECT_EQ(result.quads[0].texture, h.page);
    EXPECT_EQ(result.quads[0].uv[0], Vector2(h.uv.x, h.uv.y));
    EXPECT_EQ(result.quads[0].uv[2], Vector2(h.uv.z, h.uv.w));
    EXPECT_EQ(result.lineCount, 1);
    // The preferred width adds up pen advances and kerning, not the extent of the ink, so it need
    // not end where the last quad does.
    EXPECT_FLOAT_EQ(result.preferredSize.x, h.advance + kern + i.advance);
    EXPECT_FLOAT_EQ(result.preferredSize.y, metrics.lineHeight);
}

TEST_F(TextLayoutTest, GlyphsAreWhiteCoverageInTheAtlas) {
    TextSettings settings;
    TextLayoutResult result = TextLayout::Layout("O", settings);
    ASSERT_EQ(result.quads.size(), 1u);
    const Texture& page = *result.quads[0].texture;
    // Somewhere on the ring of the O there is full coverage; everything is white.
    int opaque = 0;
    // The scan covers the page's first 40 x 40 pixels rather than the O's own uv block, so it
    // looks at whichever glyphs are packed there.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            Color c = page.GetPixel(x, y);
            opaque += c.a == 1 ? 1 : 0;
            if (c.a > 0) {
                EXPECT_EQ(c.r, 1);
            }
        }
    }
    EXPECT_GT(opaque, 10);
}

// Five characters give three quads, so a quad's index is not its character's index once a text
// holds spaces or newlines.
TEST_F(TextLayoutTest, SpacesAndNewlinesMakeNoQuads) {
    TextSettings settings;
    settings.rectSize = {500, 200};
    TextLayoutResult result = TextLayout::Layout("a b\nc", settings);
    EXPECT_EQ(result.quads.size(), 3u);
    EXPECT_EQ(result.lineCount, 2);
}

// The shares turn an alignment into arithmetic: 0 leaves the free space after the text, 0.5 splits
// it and 1 puts it all before.
struct AlignCase {
    const char* name;
    TextAlignH alignH;
    TextAlignV alignV;
    float xShare;  // share of the free width left of the text
    float yShare;  // share of the free height above it
};

class TextAlignTest : public TextLayoutTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheLinesInTheRect) {
    const AlignCase& c = GetParam();
    TextSettings settings;
    settings.fontSize = kSize;
    settings.rectSize = {301, 151};
    // Laid out before the alignment is set, so it uses the default settings. The TopLeft case
    // expects no shift from it, which ties those defaults to left and top.
    TextLayoutResult reference = TextLayout::Layout("Align me\nTwo", settings);
    settings.alignH = c.alignH;
    settings.alignV = c.alignV;
    TextLayoutResult result = TextLayout::Layout("Align me\nTwo", settings);
    ASSERT_EQ(result.quads.size(), reference.quads.size());
    ASSERT_EQ(result.quads.size(), 10u);
    float lineHeight = TextLayout::LineHeight(kSize);
    float freeHeight = 151 - 2 * lineHeight;
    float ascent = GlyphAtlas::Metrics(20, false).ascent;
    // The baseline is what gets rounded to a whole pixel, not the top of the text block; taking
    // the ascent off again leaves the shift. With a free height of 105 and an ascent of 19, the
    // middle is round(52.5 + 19) - 19 = 53.
    float dy = std::round(freeHeight * c.yShare + ascent) - ascent;
    // First line "Align me" (quads 0-6), second line "Two" (quads 7-9).
    float widths[2] = {Width("Align me"), Width("Two")};
    for (size_t q = 0; q < result.quads.size(); ++q) {
        float dx = std::round((301 - widths[q < 7 ? 0 : 1]) * c.xShare);
        EXPECT_FLOAT_EQ(Left(result.quads[q]), Left(reference.quads[q]) + dx) << q;
        EXPECT_FLOAT_EQ(Top(result.quads[q]), Top(reference.quads[q]) + dy) << q;
    }
}

// The last argument names each case after its name field; GoogleTest needs these names to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Alignments, TextAlignTest,
    testing::Values(AlignCase{"TopLeft", TextAlignH::Left, TextAlignV::Top, 0, 0},
                    AlignCase{"TopCenter", TextAlignH::Center, TextAlignV::Top, 0.5f, 0},
                    AlignCase{"TopRight", TextAlignH::Right, TextAlignV::Top, 1, 0},
                    AlignCase{"MiddleLeft", TextAlignH::Left, TextAlignV::Middle, 0, 0.5f},
                    AlignCase{"MiddleCenter", TextAlignH::Center, TextAlignV::Middle, 0.5f, 0.5f},
                    AlignCase{"BottomRight", TextAlignH::Right, TextAlignV::Bottom, 1, 1},
                    AlignCase{"BottomCenter", TextAlignH::Center, TextAlignV::Bottom, 0.5f, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Giving the rect's width as a sample text keeps the cases independent of the font's actual
// advances. An empty string in lines stands for a blank line, which has height but no quads.
struct WrapCase {
    const char* name;
    const char* text;
    const char* fitsOnALine;  // the rect is exactly as wide as this text
    float extra;              // plus this many pixels
    bool wrap;
    std::vector<const char*> lines;
};

class TextWrapTest : public TextLayoutTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(TextWrapTest, BreaksLinesToFitTheRect) {
    const WrapCase& c = GetParam();
    TextSettings settings;
    settings.fontSize = kSize;
    settings.wrap = c.wrap;
    // With extra at 0 the rect equals the measured width to the last bit, so a text exactly as
    // wide as the rect must still count as fitting.
    settings.rectSize = {Width(c.fitsOnALine) + c.extra, 500};
    TextLayoutResult result = TextLayout::Layout(c.text, settings);
    ASSERT_EQ(result.lineCount, static_cast<int>(c.lines.size()));
    float lineHeight = TextLayout::LineHeight(kSize);
    EXPECT_FLOAT_EQ(result.size.y, lineHeight * static_cast<float>(c.lines.size()));
    // Each line's glyphs sit one line height below the previous line's, and start at x = 0.
    size_t q = 0;
    float widest = 0;
    for (size_t line = 0; line < c.lines.size(); ++line) {
        std::string text = c.lines[line];
        widest = std::max(widest, Width(text));
        // Every expected line is laid out alone without wrapping, as if it were the first; the
        // line at index 2 should then match after moving down two line heights.
        TextSettings alone = settings;
        alone.wrap = false;
        TextLayoutResult expected = TextLayout::Layout(text, alone);
        for (const UiQuad& quad : expected.quads) {
            // Stops the test before it would index past the end when the layout made too few
            // quads.
            ASSERT_LT(q, result.quads.size());
            EXPECT_FLOAT_EQ(Left(result.quads[q]), Left(quad)) << line;
            EXPECT_FLOAT_EQ(Top(result.quads[q]), Top(quad) + lineHeight * line) << line;
            ++q;
        }
    }
    // The loop only proves that the expected glyphs are there; this catches extra ones after them.
    EXPECT_EQ(q, result.quads.size());
    // The expected lines have no spaces at their breaks, so a dropped space must not widen the
    // result either.
    EXPECT_FLOAT_EQ(result.size.x, widest);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextWrapTest,
    testing::Values(
        WrapCase{"FitsExactly", "red green blue", "red green blue", 0, true, {"red green blue"}},
        WrapCase{"BreaksAtTheLastSpaceThatFits",
                 "red green blue",
                 "red green",
                 1,
                 true,
                 {"red green", "blue"}},
        WrapCase{"OneWordALine", "red green blue", "green", 1, true, {"red", "green", "blue"}},
        WrapCase{"SpacesAtTheBreakAreDropped", "red   blue", "blue", 2, true, {"red", "blue"}},
        WrapCase{
            "ALongWordBreaksBetweenLetters", "abcdefghij", "abcdef", 0, true, {"abcdef", "ghij"}},
        WrapCase{"NewlinesAlwaysBreak", "one\ntwo", "one two three", 0, true, {"one", "two"}},
        WrapCase{"EmptyLinesCount", "one\n\ntwo", "one two three", 0, true, {"one", "", "two"}},
        WrapCase{"NoWrapKeepsOneLine", "red green blue", "red", 0, false, {"red green blue"}},
        WrapCase{"NoWrapStillBreaksAtNewlines", "red\ngreen", "r", 0, false, {"red", "green"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Measuring reads the font's advances and rasterises nothing; the bitmaps are made when the
// text is laid out to be drawn, and both agree on every width.
TEST_F(TextLayoutTest, MeasuringRasterisesNoGlyph) {
    // Glyphs drawn by earlier tests would already have made a page, and the count of zero below
    // would fail.
    GlyphAtlas::Reset();
    ASSERT_TRUE(TextLayout::IsAvailable());
    TextSettings settings;
    settings.fontSize = 23;
    settings.rectSize = {120, 300};
    settings.richText = true;
    const char* text = "Measured <b>only</b>, then wrapped and drawn";
    const Vector2 measured = TextLayout::PreferredSize(text, settings);
    const float advance = TextLayout::Advance(U'W', 23, true);
    EXPECT_EQ(GlyphAtlas::PageCount(), 0u);
    // The unwrapped width exceeds the 120 pixel rect, so the drawn layout really has to wrap while
    // its preferred size stays equal to the measured one.
    EXPECT_GT(measured.x, 120);
    EXPECT_GT(advance, 0);

    const TextLayoutResult drawn = TextLayout::Layout(text, settings);
    EXPECT_EQ(GlyphAtlas::PageCount(), 1u);
    EXPECT_EQ(drawn.preferredSize, measured);
    // W does not occur in the text, so this compares the advance measured from the font alone with
    // that of a glyph fetched separately.
    EXPECT_FLOAT_EQ(GlyphAtlas::Get(U'W', 23, true).advance, advance);
    EXPECT_EQ(TextLayout::PreferredSize(text, settings), measured);
}

TEST_F(TextLayoutTest, PreferredSizeIsTheUnwrappedWidthAndTheWrappedHeight) {
    TextSettings settings;
    settings.fontSize = kSize;
    // There is room for "red green" but not for "blue", which makes two lines. The height of 10 is
    // too small for them and must not limit the preferred height.
    settings.rectSize = {Width("red green") + 1, 10};
    TextLayoutResult result = TextLayout::Layout("red green blue", settings);
    EXPECT_FLOAT_EQ(result.preferredSize.x, Width("red green blue"));
    EXPECT_FLOAT_EQ(result.preferredSize.y, 2 * TextLayout::LineHeight(kSize));
    EXPECT_EQ(TextLayout::PreferredSize("red green blue", settings), result.preferredSize);
}

TEST_F(TextLayoutTest, RichTagsChangeSizeColourAndWeight) {
    TextSettings settings;
    settings.fontSize = kSize;
    settings.color = Color::White();
    TextLayoutResult result =
        TextLayout::Layout("a<size=200%>a</size><color=#FF0000>a</color><b>a</b>", settings);
    ASSERT_EQ(result.quads.size(), 4u);
    // 200% of 20 is 40, so the second a must match the glyph of size 40. The closing tags restore
    // the earlier style, which is why the third and fourth are compared at the base size again.
    const Glyph& small = GlyphAtlas::Get('a', 20, false);
    const Glyph& big = GlyphAtlas::Get('a', 40, false);
    const Glyph& bold = GlyphAtlas::Get('a', 20, true);
    auto width = [](const UiQuad& q) { return q.corners[2].x - q.corners[0].x; };
    EXPECT_FLOAT_EQ(width(result.quads[0]), small.size.x);
    EXPECT_FLOAT_EQ(width(result.quads[1]), big.size.x);
    EXPECT_EQ(result.quads[2].color, Color::Red());
    EXPECT_EQ(result.quads[1].color, Color::White());
    EXPECT_FLOAT_EQ(width(result.quads[3]), bold.size.x);
    // The big glyph sets the line: its ascent places the shared baseline.
    float baseline = GlyphAtlas::Metrics(40, false).ascent;
    EXPECT_FLOAT_EQ(Top(result.quads[0]), baseline + small.offset.y);
    EXPECT_FLOAT_EQ(Top(result.quads[1]), baseline + big.offset.y);
    EXPECT_FLOAT_EQ(result.preferredSize.y, TextLayout::LineHeight(40));
    // The small advance counts twice, for the plain and the red a: colour does not change the
    // glyph.
    EXPECT_FLOAT_EQ(result.preferredSize.x, small.advance * 2 + big.advance + bold.advance);
}

TEST_F(TextLayoutTest, UnknownTagsAndPlainModeShowTheBrackets) {
    TextSettings settings;
    // Each bracket, slash and letter is drawn as text: 3 for the opening tag, 1 for x and 4 for
    // the closing tag make 8.
    EXPECT_EQ(TextLayout::Layout("<i>x</i>", settings).quads.size(), 8u);
    settings.richText = false;
    EXPECT_EQ(TextLayout::Layout("<b>x</b>", settings).quads.size(), 8u);
}

TEST_F(TextLayoutTest, FractionalSizesScaleTheNearestWholeSize) {
    // Metrics are taken at the nearest whole size and multiplied by the ratio: 20.4 uses size 20
    // times 1.02, while 30.6 goes up to 31 and is scaled down.
    EXPECT_FLOAT_EQ(TextLayout::LineHeight(20.4f), TextLayout::LineHeight(20) * 20.4f / 20);
    EXPECT_FLOAT_EQ(TextLayout::Advance('m', 30.6f), TextLayout::Advance('m', 31) * 30.6f / 31);
}

TEST_F(TextLayoutTest, BrokenUtf8ShowsReplacementCharacters) {
    // The literal is split after \x80 because a hex escape takes every hex digit that follows, and
    // the a would become part of it.
    TextSettings settings;
    settings.fontSize = kSize;
    // A lone continuation byte, a truncated two-byte sequence, then a valid e-acute.
    TextLayoutResult result = TextLayout::Layout(
        "\x80"
        "a\xC3"
        "\xC3\xA9",
        settings);
    // The first C3 is followed by another C3 instead of a continuation byte, so it alone is
    // replaced and the second C3 still pairs with A9 as U+00E9. That gives replacement, a,
    // replacement, e-acute.
    EXPECT_EQ(result.quads.size(), 4u);
    EXPECT_FLOAT_EQ(result.preferredSize.x, TextLayout::Advance(0xFFFD, kSize) + Width("a") +
                                                TextLayout::Advance(0xFFFD, kSize) +
                                                TextLayout::Advance(0xE9, kSize));
}

// A score laid out again every frame into the same result: the quads stay where they are and
// match a fresh layout of the new text.
TEST_F(TextLayoutTest, LayingOutAgainIntoAKeptResultReusesItsQuads) {
    TextSettings settings;
    settings.fontSize = kSize;
    settings.rectSize = {300, 60};
    TextLayoutResult kept;
    TextLayout::LayoutInto("Score:1000", settings, kept);
    ASSERT_EQ(kept.quads.size(), 10u);
    // Going from 10 quads to 8 and back to 10 must stay within the storage already allocated; an
    // unchanged pointer shows that no new block was needed.
    const UiQuad* storage = kept.quads.data();
    TextLayout::LayoutInto("Score:25", settings, kept);
    TextLayout::LayoutInto("Score:9999", settings, kept);
    EXPECT_EQ(kept.quads.data(), storage);
    const TextLayoutResult fresh = TextLayout::Layout("Score:9999", settings);
    ASSERT_EQ(kept.quads.size(), fresh.quads.size());
    for (size_t i = 0; i < fresh.quads.size(); ++i) {
        // The position and one uv corner together would reveal a digit left over from an earlier
        // score.
        EXPECT_EQ(kept.quads[i].corners[0], fresh.quads[i].corners[0]) << i;
        EXPECT_EQ(kept.quads[i].uv[2], fresh.quads[i].uv[2]) << i;
    }
    EXPECT_EQ(kept.size, fresh.size);
    EXPECT_EQ(kept.lineCount, fresh.lineCount);
}

}  // namespace
