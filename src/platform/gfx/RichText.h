#pragma once
// Splits interface text with rich-text tags into runs of one size, colour and weight.

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

/// A stretch of text drawn in one style.
struct TextRun {
    std::string text;  // UTF-8, tags removed
    float size = 0;    // pixels
    Color color;
    bool bold = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// The tags understood in interface texts: `<size=N%>` (of the base size) or `<size=N>`
/// (pixels), `<color=#RRGGBB>`, `<color=#RRGGBBAA>` or a colour name, `<b>`, each closed by
/// `</size>`, `</color>`, `</b>` and nestable. Anything else in angle brackets is shown as
/// written, and a closing tag with nothing open is dropped.
class RichText {
public:
    /// The runs of `text`; neighbouring runs of the same style are merged.
    static std::vector<TextRun> Parse(std::string_view text, float baseSize, const Color& baseColor,
                                      bool baseBold);
    /// The same into `runs`, filled from the front and reusing the room of the runs' texts (so a
    /// text laid out again and again needs no new memory); returns how many runs are in use, the
    /// entries after them are spare.
    static size_t ParseInto(std::string_view text, float baseSize, const Color& baseColor,
                            bool baseBold, std::vector<TextRun>& runs);
    /// The text without its tags.
    static std::string Strip(std::string_view text);
};
