#pragma once
// The gallery's small building blocks: placed elements, labels and pictures, and its colours.

#include <memory>
#include <string>

#include "platform/canvas/Text.h"
#include "platform/engine/Math.h"

class Image;
class RectTransform;
class Transform;
struct Sprite;

namespace gallery {

/// Spacing of the layout, in canvas units.
inline constexpr float kMargin = 16;
inline constexpr float kGap = 8;
/// Height of a section's caption line.
inline constexpr float kCaptionHeight = 22;

inline constexpr Color kBackdrop{0.06f, 0.07f, 0.10f, 1};
inline constexpr Color kTitleColor{0.92f, 0.93f, 0.97f, 1};
inline constexpr Color kCaptionColor{0.62f, 0.66f, 0.76f, 1};
inline constexpr Color kFrameColor{0.16f, 0.18f, 0.24f, 1};

/// An element placed by its top-left corner, `topLeft` units right of and below its parent's
/// top-left corner (the layout reads top to bottom, canvas space grows upwards).
RectTransform& Element(const std::string& name, Transform& parent, Vector2 topLeft, Vector2 size);
/// An element that fills its parent.
RectTransform& Filling(const std::string& name, Transform& parent);
/// A plain label on `rect`: rich text off, so names show exactly as written, and not a
/// pointer target, so it never takes a click meant for the button under it.
Text& AddText(RectTransform& rect, const std::string& content, float fontSize, TextAnchor anchor,
              const Color& color);
/// A section caption line `width` units wide at `top` units down the parent.
Text& AddCaption(const std::string& content, Transform& parent, float top, float width);
/// A picture on `rect` that keeps the sprite's shape and takes no clicks.
Image& AddImage(RectTransform& rect, std::shared_ptr<Sprite> sprite);
/// Shrinks `text` (down to `minSize`) until its longest word fits `width`, so names break
/// only between words.
void FitWords(Text& text, float width, float minSize);
/// Shrinks `text` (down to `minSize`) until it fits `width` on one line.
void FitLine(Text& text, float width, float minSize);

}  // namespace gallery
