#pragma once
// The interface fonts' glyphs, rasterised once with SDL_ttf into shared atlas textures.

#include <cstddef>
#include <memory>

#include "platform/engine/Math.h"
#include "platform/gfx/Texture.h"

/// One rasterised glyph at one pixel size.
struct Glyph {
    /// How far the pen moves after this glyph, in pixels.
    float advance = 0;
    /// Top-left corner of the bitmap relative to the pen on the baseline (y down).
    Vector2 offset{0, 0};
    /// Bitmap size in pixels (0 for blank glyphs such as the space).
    Vector2 size{0, 0};
    /// The bitmap's corners in its page: u0, v0, u1, v1 (top-left origin).
    Vector4 uv{0, 0, 0, 0};
    /// The atlas page holding the bitmap (null for blank glyphs).
    std::shared_ptr<Texture> page;
};

/// Vertical measures of a font at one pixel size.
struct FontMetrics {
    float ascent = 0;      // baseline below the line's top
    float descent = 0;     // lowest point below the baseline (positive)
    float lineHeight = 0;  // baseline to baseline
};

/// Class-wide cache of fonts and glyphs. Glyphs are white; the quad's colour tints them.
class GlyphAtlas {
public:
    /// Opens the fonts on first use; false (logged once) when they cannot be opened.
    static bool IsAvailable();
    /// The glyph of `character` at a whole pixel size (rasterised on first use). The reference
    /// stays valid until the next call that asks for a glyph or size not yet in the cache
    /// (which may start the cache over); copy what is needed beyond that.
    static const Glyph& Get(char32_t character, int pixelSize, bool bold);
    /// How far the pen moves after `character` at a whole pixel size, from the font's metrics:
    /// measuring a text rasterises nothing (the glyph's bitmap is made when it is first laid
    /// out to be drawn). The same value as Get(...).advance.
    static float Advance(char32_t character, int pixelSize, bool bold);
    static FontMetrics Metrics(int pixelSize, bool bold);
    /// The kerning adjustment between two characters, in pixels.
    static float Kerning(char32_t previous, char32_t current, int pixelSize, bool bold);
    /// Edge of a full atlas page in pixels. The first page of the cache is kFirstPageSize on
    /// a side and each further one twice the last up to a full page (a large glyph gets a
    /// page big enough for it).
    static constexpr int kPageSize = 1024;
    static constexpr int kFirstPageSize = 256;
    /// Sizes are clamped to this range so a stray tag cannot ask for a page-sized glyph.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;
    /// The whole pixel size a text of `size` pixels is rasterised at: the size itself up to
    /// kExactSizes, above that the next step of a ladder about 6 % apart (the glyphs are drawn
    /// scaled down by at most that much), so that a text being scaled does not rasterise
    /// every size on its way. Clamped to the sizes above.
    static int RasterSize(float size);
    static constexpr int kExactSizes = 32;
    /// The cache is bounded. Past kMaxPages pages it forgets every glyph and starts over at
    /// the next StartOverIfDue (between frames), reusing its pages; a frame that needs more
    /// than kOverflowPages further pages makes it start over at once. Past kMaxOpenFonts open
    /// fonts (one per pixel size and weight) it closes them all. Texts that are scaled pass
    /// through many sizes, and a long session would otherwise keep them all.
    static constexpr size_t kMaxPages = 6;
    static constexpr size_t kOverflowPages = 2;
    static constexpr size_t kMaxOpenFonts = 64;
    /// Starts the cache over if it has grown past its bound; call it when no glyph reference
    /// is held and the quads of the last frame are done with.
    static void StartOverIfDue();
    /// Changes whenever the cache starts over: quads laid out before then are stale.
    static uint64_t Generation();
    /// Atlas pages and open fonts held now.
    static size_t PageCount();
    static size_t OpenFontCount();
    /// Closes the fonts and forgets every glyph (quads already made keep their pages).
    static void Reset();
};
