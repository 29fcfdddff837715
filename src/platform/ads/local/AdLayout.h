#pragma once
// The pieces the local network's advert screen and banner are laid out from.

#include <string>

#include "platform/canvas/Text.h"
#include "platform/engine/Math.h"

class RectTransform;
class Transform;

namespace ads {

/// An element `name` under `parent` with the given anchors, pivot, position and size.
RectTransform& Part(const std::string& name, Transform& parent, Vector2 anchorMin,
                    Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size);
/// An element anchored and pivoted at one point.
RectTransform& Part(const std::string& name, Transform& parent, Vector2 anchor, Vector2 position,
                    Vector2 size);
/// A line of text on `rect` that takes no taps.
Text& Line(RectTransform& rect, const std::string& text, float size, TextAnchor anchor,
           const Color& colour);

}  // namespace ads
