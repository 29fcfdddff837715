#pragma once
// Lays out interface text (with rich-text tags) as glyph quads from the shared glyph atlas.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/gfx/UiDrawList.h"

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

/// How one text is laid out.
struct TextSettings {
    /// Font size in pixels. Lay out at the size the text has on screen for sharp glyphs.
    float fontSize = 24;
    /// The box the text is placed in (width, height in pixels).
    Vector2 rectSize{0, 0};
    /// Window position of the box's top-left corner; the quads are placed relative to it.
    Vector2 origin{0, 0};
    TextAlignH alignH = TextAlignH::Left;
    TextAlignV alignV = TextAlignV::Top;
    /// Break lines at spaces (or inside a word longer than the box) to fit the box's width.
    bool wrap = true;
    /// Read `<size>`, `<color>` and `<b>` tags; off: every character is shown.
    bool richText = true;
    bool bold = false;
    Color color = Color::White();
    /// Multiplies the font's own distance between lines.
    float lineSpacing = 1;
    /// The size the glyphs are rasterised for when it is not `fontSize` (0: `fontSize`). A
    /// text shrunk for a moment (a window popping in) keeps its resting size here and is drawn
    /// from the glyphs it already has, instead of rasterising every size on its way.
    float rasterFontSize = 0;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

/// The laid-out text.
struct TextLayoutResult {
    /// One textured quad per visible glyph, in reading order.
    std::vector<UiQuad> quads;
    /// Width the text needs without wrapping; height of its lines as wrapped to the box.
    Vector2 preferredSize{0, 0};
    /// Size of the laid-out lines (the widest line, the height of all lines).
    Vector2 size{0, 0};
    int lineCount = 0;
};

/// Class-wide text layout on DejaVu Sans (regular and bold). It needs no window, so headless
/// runs and tests measure text exactly as the game draws it.
class TextLayout {
public:
    /// Lays out `text` (UTF-8) in the settings' box.
    static TextLayoutResult Layout(std::string_view text, const TextSettings& settings);
    /// The same into `result`, keeping the room of its quads: laying a changed text out again
    /// into the same result needs no new memory once it has been as long.
    static void LayoutInto(std::string_view text, const TextSettings& settings,
                           TextLayoutResult& result);
    /// The preferred size alone (same rules as Layout).
    static Vector2 PreferredSize(std::string_view text, const TextSettings& settings);
    /// The distance from one baseline to the next at this size (before lineSpacing).
    static float LineHeight(float fontSize, bool bold = false);
    /// How far the pen moves for one character at this size (no kerning).
    static float Advance(char32_t character, float fontSize, bool bold = false);
    /// False when the fonts could not be opened (texts then lay out empty; logged once).
    static bool IsAvailable();
};
