#pragma once
// An interface text: a string laid out in the element's rectangle, with rich-text tags.

#include <cstdint>
#include <string>

#include "platform/canvas/Graphic.h"
#include "platform/gfx/TextLayout.h"

/// Where the text sits in its rectangle.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

enum class FontStyle { Normal, Bold };

/// Draws `text` in `color`. With rich text on, `<size=N%>`, `<color=#RRGGBB>` and `<b>` change
/// parts of it. Lines wrap at the rectangle's width unless `wrap` is off. The text box is the
/// element's rectangle as it stands on screen (rotation is not applied to text).
class Text final : public Graphic {
public:
    std::string text;
    /// In canvas units (scaled with the canvas).
    float fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    FontStyle fontStyle = FontStyle::Normal;
    bool wrap = true;
    /// Multiplies the font's distance between lines.
    float lineSpacing = 1;
    /// A rim of `outlineColor` this wide (canvas units) around every glyph; 0 draws none. It
    /// keeps a text readable over busy pictures.
    float outlineWidth = 0;
    Color outlineColor = Color::Black();

    /// Every text's size is drawn this many times larger (the player's text size; 1 draws
    /// texts as laid out). A larger text shrinks back towards its own size where it would no
    /// longer fit its rectangle: the width of one line, or the height of wrapped lines.
    static float sizeScale;

    /// The size the text wants in canvas units: its unwrapped width, and the height of its
    /// lines wrapped to the current width (at its own size, not `sizeScale`).
    Vector2 PreferredSize() const;
    /// The size the text is drawn at now, in canvas units: `fontSize` grown by `sizeScale` as
    /// far as it fits its rectangle.
    float DrawnFontSize() const;

    void AddQuads(UiDrawList& list, const Color& drawColor) const override;

protected:
    void OnDisable() override;

private:
    /// The last layout, kept while its text, settings and glyph pages stand: a still label
    /// costs its quads' copies, not a layout, every frame.
    struct Laid {
        std::string text;
        TextSettings settings;
        uint64_t atlasGeneration = 0;
        bool valid = false;
        TextLayoutResult result;
    };
    const TextLayoutResult& LaidOut(const TextSettings& settings) const;
    mutable Laid _laid;

    /// The size the player's text size gave the text, kept while the text, its settings at its
    /// own size and the text size stand: a still label is not measured again every frame.
    struct Fitted {
        std::string text;
        TextSettings settings;
        float scale = 1;
        float pixels = 0;
        bool valid = false;
    };
    float FittedSize(float pixels, Vector2 box) const;
    mutable Fitted _fitted;
};
