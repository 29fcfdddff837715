// The glyph cache stays bounded however many sizes texts pass through (scaled windows and
// combo texts ask for every size on the way), and starting over changes no glyph.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "platform/gfx/ttf/GlyphAtlas.h"

namespace {

TEST(GlyphAtlasBoundTest, EverySizeOfBothWeightsStaysWithinTheBound) {
    if (!GlyphAtlas::IsAvailable()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    const Glyph before = GlyphAtlas::Get('W', 40, true);
    ASSERT_TRUE(before.page);
    const std::weak_ptr<Texture> firstPage = before.page;
    size_t mostPages = 0;
    size_t mostFonts = 0;
    for (int size = GlyphAtlas::kMinPixelSize; size <= GlyphAtlas::kMaxPixelSize; ++size) {
        for (bool bold : {false, true}) {
            for (char32_t c : {U'A', U'g', U'8'}) {
                GlyphAtlas::Get(c, size, bold);
                mostPages = std::max(mostPages, GlyphAtlas::PageCount());
                mostFonts = std::max(mostFonts, GlyphAtlas::OpenFontCount());
            }
        }
    }
    EXPECT_LE(mostPages, GlyphAtlas::kMaxPages + GlyphAtlas::kOverflowPages + 1);
    EXPECT_LE(mostFonts, GlyphAtlas::kMaxOpenFonts);
    // What was drawn before keeps its page while it holds it; the cache let it go.
    EXPECT_FALSE(firstPage.expired());
    const Glyph after = GlyphAtlas::Get('W', 40, true);
    EXPECT_NE(after.page, before.page);
    EXPECT_EQ(after.advance, before.advance);
    EXPECT_EQ(after.size, before.size);
    EXPECT_EQ(after.offset, before.offset);
}

// Between frames the cache starts over on the pages it already has: a long session does not
// keep freeing and allocating them.
TEST(GlyphAtlasBoundTest, StartingOverBetweenFramesReusesThePages) {
    if (!GlyphAtlas::IsAvailable()) {
        GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    std::set<const Texture*> seen;
    int size = 100;
    while (GlyphAtlas::PageCount() <= GlyphAtlas::kMaxPages) {
        for (char32_t c = U'A'; c <= U'Z'; ++c) {
            if (const auto& page = GlyphAtlas::Get(c, size, true).page) {
                seen.insert(page.get());
            }
        }
        ++size;
    }
    GlyphAtlas::StartOverIfDue();
    EXPECT_EQ(GlyphAtlas::PageCount(), 0u);
    const Glyph again = GlyphAtlas::Get(U'W', 40, false);
    ASSERT_TRUE(again.page);
    EXPECT_TRUE(seen.count(again.page.get()) == 1) << "a new page was allocated";
}

// Small texts keep their exact size; larger ones take the next step of the ladder, never
// more than about 6 % above, so a text scaled from 0 to 256 pixels meets few sizes.
TEST(GlyphAtlasBoundTest, RasterSizesAreExactWhenSmallAndFewWhenLarge) {
    const struct {
        float size;
        int raster;
    } cases[] = {{1, 1},  {20, 20}, {20.4f, 20}, {32, 32},        {0, 1},
                 {-5, 1}, {NAN, 1}, {1000, 256}, {INFINITY, 256}, {256, 256}};
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphAtlas::RasterSize(c.size), c.raster) << c.size;
    }
    std::set<int> distinct;
    for (int size = 1; size <= GlyphAtlas::kMaxPixelSize; ++size) {
        const int raster = GlyphAtlas::RasterSize(static_cast<float>(size));
        EXPECT_GE(raster, size);
        EXPECT_LE(raster, std::lround(size * 1.06) + 1) << size;
        distinct.insert(raster);
    }
    EXPECT_LT(distinct.size(), 75u);
}

}  // namespace
