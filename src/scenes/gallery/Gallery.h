#pragma once
// The developer gallery: every design of the atlas, the family icons, the interface art, the
// window icon and a button per sound, so the game's content can be looked at and listened to
// in one place.

#include "platform/engine/Math.h"

class Scene;

/// The window size the gallery's layout is made for, in canvas units: the overview (atlas and
/// families) and the column (interface art and sounds) side by side. Other landscape shapes
/// show the same layout scaled to fit, centred.
inline constexpr Vector2 kGalleryReferenceResolution{1280, 720};
/// The layout for portrait windows: the column below the overview.
inline constexpr Vector2 kGalleryTallResolution{680, 1440};

/// Builds the gallery into `scene`: "Gallery Camera" (clears to a dark backdrop), "Gallery
/// Sounds" (a GallerySounds) and "Gallery Canvas", a scaled screen canvas holding the window
/// icon and the title, "Atlas" (the filled part of the design atlas), "Family <name>" (each
/// family's compendium icon, and the hidden face), "Art <sprite>" (each interface sprite, the
/// sliced ones stretched so their borders show) and "Sound <clip>" (one button per sound).
void BuildGalleryScene(Scene& scene);
