#pragma once
// The interface fonts' glyphs, rasterised once with SDL_ttf into shared atlas textures.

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
    /// The glyph of `character` at a whole pixel size (rasterised on first use).
    static const Glyph& Get(char32_t character, int pixelSize, bool bold);
    static FontMetrics Metrics(int pixelSize, bool bold);
    /// The kerning adjustment between two characters, in pixels.
    static float Kerning(char32_t previous, char32_t current, int pixelSize, bool bold);
    /// Edge of one atlas page in pixels.
    static constexpr int kPageSize = 1024;
    /// Sizes are clamped to this range so a stray tag cannot ask for a page-sized glyph.
    static constexpr int kMinPixelSize = 1;
    static constexpr int kMaxPixelSize = 256;
    /// Closes the fonts and forgets every glyph (quads already made keep their pages).
    static void Reset();
};
