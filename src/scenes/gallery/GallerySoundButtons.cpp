/*
 * Turns the sound settings record into playback settings and a grid of buttons, one per listed
 * sound. GallerySoundList gathers the clips, then the default button click, then the music, and
 * BuildGallerySoundButtons lays them out in that order and ties each click to the given
 * GallerySounds. ConfigureGallerySounds fills that component's volumes and groups from the same
 * record. Each of the two readers loads the record itself, so neither depends on the other having
 * run.
 */
#include "scenes/gallery/GallerySoundButtons.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/canvas/Button.h"
#include "platform/canvas/Image.h"
#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RecordReader.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "scenes/gallery/GallerySounds.h"
#include "scenes/gallery/GalleryWidgets.h"

using namespace gallery;

namespace {

constexpr float kButtonHeight = 34;

// A button's caption: the clip's name, and for the music what a click will do.
std::string CaptionFor(const GallerySound& sound, bool playing) {
    if (!sound.music) {
        return sound.clip;
    }
    return sound.clip + (playing ? " (stop)" : " (loop)");
}

}  // namespace

std::vector<GallerySound> GallerySoundList() {
    std::vector<GallerySound> list;
    RecordReader settings = RecordReader::Load("Sound Settings");
    // Without the record the list is empty, and the gallery then shows the caption with no buttons
    // under it.
    if (settings.Json() == nullptr) {
        return list;
    }
    for (std::string& clip : settings.ReadStrings("clips")) {
        list.push_back({std::move(clip), false});
    }
    // Added without comparing it to the clips above, so a clip named in both places is listed
    // twice.
    if (std::string click = settings.ReadString("defaultUIButtonClip", ""); !click.empty()) {
        list.push_back({std::move(click), false});
    }
    if (std::optional<RecordReader> music = settings.ReadOptionalObject("musicSourceTemplate")) {
        if (std::string clip = music->ReadString("clip", ""); !clip.empty()) {
            // The true flag marks the entry as music, which makes its button toggle playback
            // instead of firing a one-off effect.
            list.push_back({std::move(clip), true});
        }
    }
    return list;
}

std::string GallerySoundButtonName(const std::string& clip) {
    return "Sound " + clip;
}

void ConfigureGallerySounds(GallerySounds& sounds) {
    RecordReader settings = RecordReader::Load("Sound Settings");
    if (settings.Json() == nullptr) {
        return;
    }
    RecordReader music = settings.ReadObject("musicSourceTemplate");
    // The component's present value is handed in as the fallback, here and for the three fields
    // that follow.
    sounds.musicVolume = music.ReadFloat("volume", sounds.musicVolume);
    sounds.musicGroup = music.ReadString("output", sounds.musicGroup);
    RecordReader effects = settings.ReadObject("sfxSourceTemplate");
    sounds.effectsVolume = effects.ReadFloat("volume", sounds.effectsVolume);
    sounds.effectsGroup = effects.ReadString("output", sounds.effectsGroup);
}

void BuildGallerySoundButtons(Transform& parent, float top, float width, int columns,
                              GallerySounds& sounds, std::shared_ptr<Sprite> face) {
    AddCaption("Sounds", parent, top, width);
    top += kCaptionHeight;
    RectTransform& grid = Element("Sounds", parent, {0, top}, {width, 0});
    // Guards the division and the remainder below against a column count of zero or less.
    columns = std::max(columns, 1);
    // Gaps lie only between buttons, so three columns give up two gaps before the rest is shared
    // out.
    const float buttonWidth = (width - kGap * static_cast<float>(columns - 1)) / columns;
    std::vector<GallerySound> list = GallerySoundList();
    // The click handlers keep this Ref and look it up on each click, so a click after the player
    // is gone does nothing.
    Ref<GallerySounds> player = sounds;
    for (size_t i = 0; i < list.size(); ++i) {
        const GallerySound& sound = list[i];
        // Fills row by row: with 3 columns, index 4 lands in column 1 of row 1, both counted from
        // zero.
        auto column = static_cast<float>(static_cast<int>(i) % columns);
        auto row = static_cast<float>(static_cast<int>(i) / columns);
        RectTransform& rect = Element(GallerySoundButtonName(sound.clip), grid.transform(),
                                      {column * (buttonWidth + kGap), row * (kButtonHeight + kGap)},
                                      {buttonWidth, kButtonHeight});
        Image& image = rect.gameObject().AddComponent<Image>();
        image.sprite = face;
        if (face == nullptr) {
            image.color = kFrameColor;  // still a visible, clickable plate without the art
        }
        RectTransform& label = Filling("Label", rect.transform());
        label.SetSizeDelta({-12, 0});  // keep long names off the button's rim
        Text& text =
            AddText(label, CaptionFor(sound, false), 12, TextAnchor::MiddleCenter, kTitleColor);
        // Long clip names get a smaller size rather than a second line; the slack allows for
        // glyphs drawn at whole pixel sizes on scaled canvases.
        FitLine(text, buttonWidth - 24, 9);
        Button& button = rect.gameObject().AddComponent<Button>();
        Ref<Text> caption = text;
        // The sound is captured by copy, because the list it belongs to is gone once this function
        // returns.
        button.onClick.Subscribe([player, sound, caption] {
            GallerySounds* target = player.Get();
            if (target == nullptr) {
                return;
            }
            if (!sound.music) {
                target->PlayEffect(sound.clip);
                return;
            }
            target->ToggleMusic(sound.clip);
            // The caption is set after the toggle from what the player reports, so it follows the
            // actual state instead of assuming that the click started or stopped the music.
            if (Text* shown = caption.Get()) {
                shown->text = CaptionFor(sound, target->IsMusicPlaying());
            }
        });
    }
}
