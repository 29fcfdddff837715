#pragma once
// The pieces the local network's advert screen and banner are laid out from.

#include <string>

#include "platform/canvas/Text.h"
#include "platform/engine/Math.h"

class RectTransform;
class Transform;

namespace ads {

/// The house adverts' text colours, shared by the advert screen and the banner.
constexpr Color kAdvertText{0.95f, 0.96f, 1.0f, 1};
constexpr Color kAdvertDim{0.65f, 0.7f, 0.85f, 1};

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
