/*
 * Creates the advert elements in two steps: Part makes a placed object under a parent, and Line
 * puts text on the rectangle it returns.
 */
#include "platform/ads/local/AdLayout.h"

#include "platform/canvas/RectTransform.h"
#include "platform/engine/GameObject.h"

namespace ads {

RectTransform& Part(const std::string& name, Transform& parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    GameObject& object = GameObject::Create(name, &parent);
    RectTransform& rect = RectTransform::Of(object);
    rect.SetLayout(anchorMin, anchorMax, pivot, position, size);
    return rect;
}

// Uses one point three times: with anchor (1, 1), both anchors and the pivot are (1, 1), so
// `position` runs from that point of the parent to the same point of the element.
RectTransform& Part(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                    Vector2 size) {
    return Part(name, parent, anchor, anchor, anchor, position, size);
}

Text& Line(RectTransform& rect, const std::string& text, float size, TextAnchor anchor,
           const Color& colour) {
    Text& line = rect.gameObject().AddComponent<Text>();
    line.text = text;
    line.fontSize = size;
    line.alignment = anchor;
    line.color = colour;
    line.raycastTarget = false;
    return line;
}

}  // namespace ads
