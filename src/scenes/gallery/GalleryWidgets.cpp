/*
 * Creates canvas elements under a parent, puts labels or pictures on them, and shrinks labels to a
 * given width. Element and Filling make the rectangle, AddText and AddImage attach a component to
 * it, and AddCaption does both steps. The fitting functions measure the label's current text, so
 * its content must be set before they run.
 */
#include "scenes/gallery/GalleryWidgets.h"

#include <algorithm>
#include <utility>

#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/gfx/Texture.h"

namespace gallery {

namespace {
// Font sizes step by half a unit: fine enough to use the room, few enough measurements.
constexpr float kFontStep = 0.5f;
}  // namespace

RectTransform& Element(const std::string& name, Transform& parent, Vector2 topLeft, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    // Anchors and pivot share the top-left corner, so a `topLeft` of {10, 30} becomes the offset
    // {10, -30}.
    rect.SetLayout({0, 1}, {0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
    return rect;
}

RectTransform& Filling(const std::string& name, Transform& parent) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    rect.SetLayout({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return rect;
}

Text& AddText(RectTransform& rect, const std::string& content, float fontSize, TextAnchor anchor,
              const Color& color) {
    Text& text = rect.gameObject().AddComponent<Text>();
    text.text = content;
    text.fontSize = fontSize;
    text.alignment = anchor;
    text.color = color;
    text.supportRichText = false;
    text.raycastTarget = false;
    return text;
}

Text& AddCaption(const std::string& content, Transform& parent, float top, float width) {
    RectTransform& rect = Element("Caption " + content, parent, {0, top}, {width, kCaptionHeight});
    return AddText(rect, content, 14, TextAnchor::UpperLeft, kCaptionColor);
}

Image& AddImage(RectTransform& rect, std::shared_ptr<Sprite> sprite) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

void FitWords(Text& text, float width, float minSize) {
    const std::string whole = text.text;
    // Measures each word by putting it into the label itself, so the full text must be restored
    // afterwards.
    auto widestWord = [&] {
        float widest = 0;
        for (size_t start = 0; start <= whole.size();) {
            // The last word has no space after it, so the end is clamped to the length: "Red Fox"
            // gives 0 to 3, then 4 to 7, and a start of 8 ends the loop.
            size_t end = std::min(whole.find(' ', start), whole.size());
            text.text = whole.substr(start, end - start);
            widest = std::max(widest, text.PreferredSize().x);
            start = end + 1;
        }
        return widest;
    };
    while (text.fontSize > minSize && widestWord() > width) {
        text.fontSize -= kFontStep;
    }
    text.text = whole;
}

void FitLine(Text& text, float width, float minSize) {
    // Text still too wide at `minSize` is left that way.
    while (text.fontSize > minSize && text.PreferredSize().x > width) {
        text.fontSize -= kFontStep;
    }
}

}  // namespace gallery
