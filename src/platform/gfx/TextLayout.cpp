/*
 * Turns text into positioned glyph quads in three passes: Prepare splits it into runs and measures
 * the characters, BreakLines cuts them into lines by index, and LayoutInto aligns the lines and
 * emits the quads. PreferredSize shares the first two passes and the height sum, so its figures
 * agree with a real layout. Both work in one scratch area per thread, which each call overwrites,
 * so nothing in it may be kept across calls. When the glyph atlas is unavailable, both give empty
 * or zero results.
 */
#include "platform/gfx/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/RichText.h"
#include "platform/gfx/ttf/GlyphAtlas.h"

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes UTF-8, turning every malformed sequence into U+FFFD so bad text still shows.
void DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
    size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (byte < 0x80) {
            cp = byte;
        } else if ((byte & 0xE0) == 0xC0) {
            extra = 1;
            cp = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            extra = 2;
            cp = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            extra = 3;
            cp = byte & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        // The last continuation byte must lie inside the text: a lead byte at index 5 with two
        // more to come needs a size of at least 8. A sequence cut off by the end counts as
        // malformed.
        bool valid = i + extra < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82 and ends
            // as 0x20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            // One replacement for the broken sequence: skip its continuation bytes too.
            out.push_back(kReplacement);
            ++i;
            while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
                ++i;
            }
            continue;
        }
        // The smallest code point each length may encode, indexed by the continuation count. C0 80
        // decodes to 0, which is below 0x80, so this overlong form is replaced, as are surrogates
        // and values past the Unicode range.
        static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = kReplacement;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
}

// One run's font: the whole pixel size it is rasterised at and the scale to its exact size.
struct RunFont {
    int pixelSize;
    float scale;
    bool bold;
    Color color;
    FontMetrics metrics;  // already scaled
};

// `rasterScale` is the size the glyphs are rasterised for over the size drawn (see
// TextSettings::rasterFontSize).
RunFont MakeRunFont(float size, bool bold, const Color& color, float rasterScale = 1) {
    RunFont font;
    font.pixelSize = GlyphAtlas::RasterSize(size * rasterScale);
    // Atlas measures are for the whole pixel size and need this factor: a size of 15 rasterised at
    // 30 pixels gives 0.5. A size of zero gives 0, so its characters take no room.
    font.scale = size > 0 ? size / static_cast<float>(font.pixelSize) : 0.0f;
    font.bold = bold;
    font.color = color;
    FontMetrics m = GlyphAtlas::Metrics(font.pixelSize, bold);
    font.metrics = {m.ascent * font.scale, m.descent * font.scale, m.lineHeight * font.scale};
    return font;
}

// A raster size of 48 for a font size of 24 gives 2. Runs multiply their own size by this ratio,
// so one at 150% (36) asks the atlas for 72.
float RasterScale(const TextSettings& settings) {
    return settings.rasterFontSize > 0 && settings.fontSize > 0
               ? settings.rasterFontSize / settings.fontSize
               : 1.0f;
}

struct Character {
    char32_t code;
    int font;       // index into the run fonts
    float advance;  // the glyph's own advance
    float kern;     // adjustment after the previous character of the same run

    // How far this character moves the pen; kerning does not reach across a line break.
    float Step(bool startsLine) const { return startsLine ? advance : advance + kern; }
};

// A half-open range of character indexes. A wrapped line keeps its trailing spaces in the range
// though not in the width, and a newline character belongs to no line.
struct Line {
    size_t begin;
    size_t end;
    float width;  // without trailing spaces
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t';
}

// Greedy line breaking: at hard newlines, and when wrapping at the last space that fits, or
// inside a word that is wider than the box on its own.
void BreakLines(const std::vector<Character>& chars, bool wrap, float maxWidth,
                std::vector<Line>& lines) {
    // A box without width (not laid out yet) does not wrap rather than stacking every letter.
    wrap = wrap && maxWidth > 0;
    lines.clear();
    size_t begin = 0;
    float width = 0;         // pen position from the line start
    size_t breakAt = 0;      // first character after the last space run, 0: none
    float widthAtBreak = 0;  // the line's width up to the space run before breakAt
    float inkWidth = 0;      // width without trailing spaces
    auto finish = [&](size_t end, float lineWidth) { lines.push_back({begin, end, lineWidth}); };
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i].code;
        if (c == '\n') {
            finish(i, inkWidth);
            begin = i + 1;
            width = inkWidth = 0;
            breakAt = 0;
            continue;
        }
        float advance = chars[i].Step(i == begin);
        // Captures by reference, so the second call below sees the line start, width and advance
        // as changed by the first break. Requiring i > begin puts at least one character on a
        // line, so a box narrower than a glyph cannot stall the loop. The 0.01 keeps tiny rounding
        // errors from forcing a break.
        auto overflows = [&] { return wrap && i > begin && width + advance > maxWidth + 0.01f; };
        if (!IsSpace(c) && overflows()) {
            if (breakAt > begin) {
                // With every character 10 wide, no kerning and a box of 50, "ab cde" overflows at
                // 'e' (50 + 10). The first line ends at index 3 with width 20, and "cd" carries 20
                // to the next line, which 'e' brings to 30.
                finish(breakAt, widthAtBreak);
                // The word being written moves down whole.
                float carried = 0;
                // Summed afresh instead of subtracted from the width, because the word's first
                // character loses its kerning at the new line start.
                for (size_t k = breakAt; k < i; ++k) {
                    carried += chars[k].Step(k == breakAt);
                }
                begin = breakAt;
                width = inkWidth = carried;
                breakAt = 0;
                // The current character may itself be the first of the new line, in which case its
                // kerning no longer counts.
                advance = chars[i].Step(i == begin);
            }
            if (overflows()) {
                // A word wider than the box on its own breaks between characters.
                finish(i, inkWidth);
                begin = i;
                width = inkWidth = 0;
                breakAt = 0;
                advance = chars[i].Step(true);
            }
        }
        if (IsSpace(c)) {
            // Only the first space of a run records the width, so a break after several spaces
            // leaves all of them out.
            if (i == begin || !IsSpace(chars[i - 1].code)) {
                widthAtBreak = inkWidth;
            }
            width += advance;
            breakAt = i + 1;
        } else {
            width += advance;
            inkWidth = width;
        }
    }
    // Runs for any input: empty text gives one empty line, and a newline at the end of the text
    // adds an empty line after it.
    finish(chars.size(), inkWidth);
}

struct Prepared {
    std::vector<RunFont> fonts;
    std::vector<Character> chars;
};

// The lists one layout works in, kept per thread between layouts so that laying a text out
// again (a score that changes every frame) needs no new memory once they have grown.
struct Scratch {
    Prepared prepared;
    std::vector<TextRun> runs;
    std::vector<char32_t> codes;
    std::vector<Line> lines;
    std::vector<Line> unwrapped;
};

Scratch& ThreadScratch() {
    thread_local Scratch scratch;
    return scratch;
}

// Fills scratch.prepared from the text (its runs decoded, every character measured).
void Prepare(std::string_view text, const TextSettings& settings, Scratch& scratch) {
    Prepared& prepared = scratch.prepared;
    prepared.fonts.clear();
    prepared.chars.clear();
    std::vector<TextRun>& runs = scratch.runs;
    size_t runCount = 0;
    if (settings.richText) {
        runCount =
            RichText::ParseInto(text, settings.fontSize, settings.color, settings.bold, runs);
    } else {
        if (runs.empty()) {
            runs.emplace_back();
        }
        runs[0].text.assign(text);
        runs[0].size = settings.fontSize;
        runs[0].color = settings.color;
        runs[0].bold = settings.bold;
        runCount = 1;
    }
    std::vector<char32_t>& codes = scratch.codes;
    // The list may still hold spare runs from earlier texts past runCount, so its own size must
    // not bound this loop.
    for (size_t r = 0; r < runCount; ++r) {
        const TextRun& run = runs[r];
        int fontIndex = static_cast<int>(prepared.fonts.size());
        prepared.fonts.push_back(MakeRunFont(run.size, run.bold, run.color, RasterScale(settings)));
        const RunFont& font = prepared.fonts.back();
        codes.clear();
        DecodeUtf8(run.text, codes);
        // Starting each run at 0 means no kerning between runs, whose fonts may differ in size or
        // weight.
        char32_t previous = 0;
        for (char32_t code : codes) {
            if (code == '\r') {
                continue;
            }
            float advance = 0;
            float kern = 0;
            if (code != '\n') {
                // A tab is measured and kerned as a single space but stored as a tab; IsSpace
                // accepts both, so it can still end a word.
                char32_t shown = code == '\t' ? U' ' : code;
                advance = GlyphAtlas::Advance(shown, font.pixelSize, font.bold) * font.scale;
                if (previous != 0) {
                    kern = GlyphAtlas::Kerning(previous, shown, font.pixelSize, font.bold) *
                           font.scale;
                }
                previous = shown;
            } else {
                previous = 0;
            }
            prepared.chars.push_back({code, fontIndex, advance, kern});
        }
    }
}

struct LineMetrics {
    float ascent;
    float height;
};

// Takes the largest ascent and the largest line height separately, so a line of mixed sizes has
// room for its biggest run, spaces included. A line without characters falls back to the base
// font, which keeps blank lines from collapsing.
LineMetrics MeasureLine(const Prepared& prepared, const Line& line, const RunFont& base) {
    LineMetrics m{0, 0};
    bool any = false;
    for (size_t i = line.begin; i < line.end; ++i) {
        const RunFont& font = prepared.fonts[static_cast<size_t>(prepared.chars[i].font)];
        m.ascent = std::max(m.ascent, font.metrics.ascent);
        m.height = std::max(m.height, font.metrics.lineHeight);
        any = true;
    }
    if (!any) {
        m = {base.metrics.ascent, base.metrics.lineHeight};
    }
    return m;
}

float TotalHeight(const Prepared& prepared, const std::vector<Line>& lines, const RunFont& base,
                  float lineSpacing) {
    float height = 0;
    for (const auto& line : lines) {
        height += MeasureLine(prepared, line, base).height * lineSpacing;
    }
    return height;
}

float WidestLine(const std::vector<Line>& lines) {
    float widest = 0;
    for (const auto& line : lines) {
        widest = std::max(widest, line.width);
    }
    return widest;
}

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& settings) {
    TextLayoutResult result;
    LayoutInto(text, settings, result);
    return result;
}

void TextLayout::LayoutInto(std::string_view text, const TextSettings& settings,
                            TextLayoutResult& result) {
    // Everything is reset before the atlas check, so a reused result does not keep the previous
    // text when this returns early.
    result.quads.clear();
    result.preferredSize = {0, 0};
    result.size = {0, 0};
    result.lineCount = 0;
    if (!GlyphAtlas::IsAvailable()) {
        return;
    }
    Scratch& scratch = ThreadScratch();
    Prepare(text, settings, scratch);
    const Prepared& prepared = scratch.prepared;
    RunFont base =
        MakeRunFont(settings.fontSize, settings.bold, settings.color, RasterScale(settings));
    std::vector<Line>& lines = scratch.lines;
    BreakLines(prepared.chars, settings.wrap, settings.rectSize.x, lines);
    std::vector<Line>& unwrapped = scratch.unwrapped;
    unwrapped.clear();
    // The preferred width is what the text would take with no box limiting it, hence a second
    // break without wrapping. The preferred height remains that of the wrapped lines.
    if (settings.wrap) {
        BreakLines(prepared.chars, false, 0, unwrapped);
    }
    float totalHeight = TotalHeight(prepared, lines, base, settings.lineSpacing);
    result.lineCount = static_cast<int>(lines.size());
    result.size = {WidestLine(lines), totalHeight};
    result.preferredSize = {settings.wrap ? WidestLine(unwrapped) : result.size.x, totalHeight};

    float top = 0;
    switch (settings.alignV) {
        case TextAlignV::Top:
            break;
        case TextAlignV::Middle:
            // Goes negative when the text is taller than the box: a height of 130 in 100 starts at
            // -15 and sticks out equally above and below.
            top = (settings.rectSize.y - totalHeight) * 0.5f;
            break;
        case TextAlignV::Bottom:
            top = settings.rectSize.y - totalHeight;
            break;
    }
    for (const auto& line : lines) {
        LineMetrics metrics = MeasureLine(prepared, line, base);
        float left = 0;
        switch (settings.alignH) {
            case TextAlignH::Left:
                break;
            case TextAlignH::Center:
                left = (settings.rectSize.x - line.width) * 0.5f;
                break;
            case TextAlignH::Right:
                left = settings.rectSize.x - line.width;
                break;
        }
        // Whole-pixel pens keep glyph bitmaps on the pixel grid, which keeps them sharp.
        float penX = std::round(settings.origin.x + left);
        // The line's largest ascent sets one baseline for all its runs, so small and big text
        // stand on the same level.
        float baseline = std::round(settings.origin.y + top + metrics.ascent);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Character& c = prepared.chars[i];
            const RunFont& font = prepared.fonts[static_cast<size_t>(c.font)];
            // Must follow the same rule as Character::Step, or the pen would drift from the line
            // width used for aligning.
            float kern = i == line.begin ? 0.0f : c.kern;
            if (!IsSpace(c.code)) {
                const Glyph& glyph = GlyphAtlas::Get(c.code, font.pixelSize, font.bold);
                // A glyph without a page has nothing to draw, yet the pen still moves by its
                // advance below.
                if (glyph.page != nullptr) {
                    float x0 = penX + kern + glyph.offset.x * font.scale;
                    float y0 = baseline + glyph.offset.y * font.scale;
                    float x1 = x0 + glyph.size.x * font.scale;
                    float y1 = y0 + glyph.size.y * font.scale;
                    UiQuad quad;
                    quad.corners[0] = {x0, y0};
                    quad.corners[1] = {x1, y0};
                    quad.corners[2] = {x1, y1};
                    quad.corners[3] = {x0, y1};
                    // The glyph's uv holds two opposite corners, not a position and a size as a
                    // sprite's rect does.
                    quad.uv[0] = {glyph.uv.x, glyph.uv.y};
                    quad.uv[1] = {glyph.uv.z, glyph.uv.y};
                    quad.uv[2] = {glyph.uv.z, glyph.uv.w};
                    quad.uv[3] = {glyph.uv.x, glyph.uv.w};
                    quad.texture = glyph.page;
                    quad.color = font.color;
                    result.quads.push_back(quad);
                }
            }
            penX += kern + c.advance;
        }
        // The running top stays unrounded; only the pen and baseline are rounded, so rounding
        // errors do not add up over many lines.
        top += metrics.height * settings.lineSpacing;
    }
}

Vector2 TextLayout::PreferredSize(std::string_view text, const TextSettings& settings) {
    if (!GlyphAtlas::IsAvailable()) {
        return {0, 0};
    }
    Scratch& scratch = ThreadScratch();
    Prepare(text, settings, scratch);
    const Prepared& prepared = scratch.prepared;
    RunFont base =
        MakeRunFont(settings.fontSize, settings.bold, settings.color, RasterScale(settings));
    std::vector<Line>& lines = scratch.lines;
    BreakLines(prepared.chars, settings.wrap, settings.rectSize.x, lines);
    float height = TotalHeight(prepared, lines, base, settings.lineSpacing);
    // The height has to be taken before this, because breaking again without wrapping overwrites
    // the same list of lines.
    if (settings.wrap) {
        BreakLines(prepared.chars, false, 0, lines);
    }
    return {WidestLine(lines), height};
}

float TextLayout::LineHeight(float fontSize, bool bold) {
    return MakeRunFont(fontSize, bold, Color::White()).metrics.lineHeight;
}

// The advance of the character alone: no kerning is added, and a tab is not turned into a space as
// Prepare does.
float TextLayout::Advance(char32_t character, float fontSize, bool bold) {
    RunFont font = MakeRunFont(fontSize, bold, Color::White());
    return GlyphAtlas::Advance(character, font.pixelSize, bold) * font.scale;
}

bool TextLayout::IsAvailable() {
    return GlyphAtlas::IsAvailable();
}
