#include "platform/canvas/Text.h"

#include <cmath>

#include "platform/canvas/Canvas.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/UiMesh.h"
#include "platform/engine/ClassState.h"
#include "platform/gfx/TextLayout.h"
#include "platform/gfx/ttf/GlyphAtlas.h"

float Text::sizeScale = 1;

namespace {

const ClassStateReset kResetTextScale{[] { Text::sizeScale = 1; }};

/// Steps from the larger size back to the text's own when it does not fit.
constexpr int kFitSteps = 4;

// Below this share of its resting size a text is rasterised at its own size: drawing it from
// glyphs many times larger would lose its strokes.
constexpr float kShrunkTextRasterFloor = 0.25f;
// Above this share of its resting size a text counts as enlarged (below it, a rounding of the
// scale that leaves it at rest).
constexpr float kEnlargedTextThreshold = 1.01f;

// The size a text enlarged by a scale above its canvas (a message swelling as it fades) is
// rasterised at: its resting size doubled until it covers the size drawn, so the glyphs are
// scaled down by less than half. A swell to ten times passes through four sizes instead of
// every step of the glyph cache's ladder, each of which took pages of large glyphs.
float EnlargedRasterSize(float resting, float pixels) {
    float raster = resting;
    while (raster < pixels && raster < static_cast<float>(GlyphAtlas::kMaxPixelSize)) {
        raster *= 2;
    }
    return raster;
}

TextSettings SettingsFor(const Text& t, float fontSize, Vector2 box, Vector2 origin) {
    TextSettings s;
    s.fontSize = fontSize;
    s.rectSize = box;
    s.origin = origin;
    int column = static_cast<int>(t.alignment) % 3;
    int row = static_cast<int>(t.alignment) / 3;
    s.alignH = column == 0   ? TextAlignH::Left
               : column == 1 ? TextAlignH::Center
                             : TextAlignH::Right;
    s.alignV = row == 0 ? TextAlignV::Top : row == 1 ? TextAlignV::Middle : TextAlignV::Bottom;
    s.wrap = t.wrap;
    s.richText = t.supportRichText;
    s.bold = t.fontStyle == FontStyle::Bold;
    s.lineSpacing = t.lineSpacing;
    return s;
}

/// `pixels` grown by `Text::sizeScale`, as far as the text still fits `box` (never below
/// `pixels`).
float ScaledToFit(const Text& t, float pixels, Vector2 box) {
    const float scale = Text::sizeScale;
    if (!(scale > 1) || !std::isfinite(scale)) {
        return pixels;
    }
    for (int step = 0; step < kFitSteps; ++step) {
        const float candidate =
            pixels * (scale - (scale - 1) * static_cast<float>(step) / kFitSteps);
        const Vector2 wanted =
            TextLayout::PreferredSize(t.text, SettingsFor(t, candidate, box, {}));
        // A rounding pixel of slack, so a text that fit at its own size is not shrunk for it.
        const bool fits = t.wrap ? wanted.y <= box.y + 1 : wanted.x <= box.x + 1;
        if (fits) {
            return candidate;
        }
    }
    return pixels;
}

}  // namespace

Vector2 Text::PreferredSize() const {
    if (text.empty() || !(fontSize > 0)) {
        return {0, 0};
    }
    return TextLayout::PreferredSize(
        text, SettingsFor(*this, fontSize, rectTransform().rect().size(), {0, 0}));
}

float Text::DrawnFontSize() const {
    const RectTransform& rt = rectTransform();
    const float toWindow = ElementToWindow(rt).verticalScale();
    if (!(fontSize > 0) || !(toWindow > 0) || !std::isfinite(toWindow)) {
        return fontSize;
    }
    return FittedSize(fontSize * toWindow, rt.WindowRect().size()) / toWindow;
}

void Text::AddQuads(UiDrawList& list, const Color& drawColor) const {
    if (text.empty() || !(fontSize > 0)) {
        return;
    }
    const RectTransform& rt = rectTransform();
    Rect box = rt.WindowRect();
    float pixels = fontSize * ElementToWindow(rt).verticalScale();
    if (!(pixels > 0) || !std::isfinite(pixels)) {
        return;
    }
    pixels = FittedSize(pixels, box.size());
    TextSettings settings = SettingsFor(*this, pixels, box.size(), box.min());
    // Shrunk by a scale below its canvas (popping in, pulsing): drawn from the glyphs of its
    // resting size, scaled down. Texts kept small for good are rasterised at their own size.
    // Enlarged: drawn from the glyphs of a few sizes, doubling from the resting one.
    if (const Canvas* canvas = rt.canvas()) {
        const float resting = fontSize * canvas->scaleFactor();
        if (pixels < resting && pixels >= resting * kShrunkTextRasterFloor) {
            settings.rasterFontSize = resting;
        } else if (pixels > resting * kEnlargedTextThreshold) {
            settings.rasterFontSize = EnlargedRasterSize(resting, pixels);
        }
    }
    // Lay out opaque and fade afterwards, so colour tags fade with the rest.
    settings.color = {drawColor.r, drawColor.g, drawColor.b, 1};
    const TextLayoutResult& result = LaidOut(settings);
    bool grey = material == UiMaterial::Greyscale;
    float rim = outlineWidth * ElementToWindow(rt).verticalScale();
    if (rim > 0 && std::isfinite(rim)) {
        // Eight copies of the glyphs, pushed out around the text, drawn first beneath it.
        constexpr float kDiagonal = 0.7071f;
        const Vector2 directions[] = {{1, 0},
                                      {-1, 0},
                                      {0, 1},
                                      {0, -1},
                                      {kDiagonal, kDiagonal},
                                      {-kDiagonal, kDiagonal},
                                      {kDiagonal, -kDiagonal},
                                      {-kDiagonal, -kDiagonal}};
        Color rimColor = outlineColor;
        rimColor.a *= drawColor.a;
        for (const Vector2& direction : directions) {
            for (const UiQuad& glyph : result.quads) {
                UiQuad q = glyph;
                for (Vector2& corner : q.corners) {
                    corner += direction * rim;
                }
                q.color = rimColor;
                q.greyscale = grey;
                list.Add(q);
            }
        }
    }
    for (const UiQuad& glyph : result.quads) {
        UiQuad q = glyph;
        q.color.a *= drawColor.a;
        q.greyscale = grey;
        list.Add(q);
    }
}

float Text::FittedSize(float pixels, Vector2 box) const {
    const float scale = sizeScale;
    if (!(scale > 1) || !std::isfinite(scale)) {
        return pixels;
    }
    const TextSettings own = SettingsFor(*this, pixels, box, {});
    if (!_fitted.valid || _fitted.scale != scale || _fitted.text != text ||
        !(_fitted.settings == own)) {
        _fitted.pixels = ScaledToFit(*this, pixels, box);
        _fitted.text = text;
        _fitted.settings = own;
        _fitted.scale = scale;
        _fitted.valid = true;
    }
    return _fitted.pixels;
}

const TextLayoutResult& Text::LaidOut(const TextSettings& settings) const {
    const uint64_t generation = GlyphAtlas::Generation();
    if (!_laid.valid || _laid.atlasGeneration != generation || _laid.text != text ||
        !(_laid.settings == settings)) {
        TextLayout::LayoutInto(text, settings, _laid.result);
        _laid.text = text;
        _laid.settings = settings;
        // Laying out may have started the glyph cache over: the quads belong to the new one.
        _laid.atlasGeneration = GlyphAtlas::Generation();
        _laid.valid = true;
    }
    return _laid.result;
}

void Text::OnDisable() {
    Graphic::OnDisable();
    // A hidden text lets go of its glyph pages, which the glyph cache may want back.
    _laid = Laid{};
}
