#pragma once
// The gallery's sound buttons: one per clip of the sound settings, each playing its clip.

#include <memory>
#include <string>
#include <vector>

class GallerySounds;
class Transform;
struct Sprite;

/// One sound the gallery can play.
struct GallerySound {
    /// The clip's name: the generated file "audio/<clip>.wav".
    std::string clip;
    /// The music loops and a second click stops it; effects play once per click.
    bool music = false;
};

/// The sounds of the sound settings in button order: every listed effect, the default button
/// click, then the music. Empty (with a logged error) when the settings cannot be read.
std::vector<GallerySound> GallerySoundList();

/// The object name of the button that plays `clip`: "Sound <clip>" (the automation driver
/// clicks by it).
std::string GallerySoundButtonName(const std::string& clip);

/// Gives `sounds` the volumes and mixer groups of the sound settings' source templates.
void ConfigureGallerySounds(GallerySounds& sounds);

/// Adds a "Sounds" caption and a grid of buttons, `columns` across `width` units, at `top`
/// units down `parent`; each button shows `face` (a plain plate when null) and its clip's
/// name, and plays the clip through `sounds`.
void BuildGallerySoundButtons(Transform& parent, float top, float width, int columns,
                              GallerySounds& sounds, std::shared_ptr<Sprite> face);
