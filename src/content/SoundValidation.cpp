// Checks of the sound settings and of the combo text template.

#include <array>
#include <set>

#include "content/ContentValidation.h"
#include "content/ValidationSupport.h"
#include "platform/engine/RecordReader.h"
#include "platform/engine/Resources.h"

namespace {

// Checks the sound settings and the combo text template, two records that do not depend on each
// other here. For the sounds, ReadSource handles both source templates and CheckClip ties a clip
// name to its file, whether the name comes from a template, the clip list or the button default.
// The text template goes through the shared object tree check first and then has its ComboText and
// Text components examined.
constexpr std::array<std::string_view, 4> kSettingsFields = {
    "musicSourceTemplate", "sfxSourceTemplate", "clips", "defaultUIButtonClip"};
constexpr std::array<std::string_view, 5> kSourceFields = {"clip", "loop", "volume", "pitch",
                                                           "output"};
constexpr std::array<std::string_view, 3> kMixerGroups = {"Master", "Music", "SFX"};
constexpr std::array<std::string_view, 3> kAlignments = {"Left", "Center", "Right"};

// A clip name carries neither folder nor extension: "click" stands for "audio/click.wav". `field`
// is passed in so that the error points at the place that used the name.
void CheckClip(RecordReader& r, std::string_view field, const std::string& clip) {
    if (Resources::FindFile("audio/" + clip + ".wav").empty()) {
        r.Fail(field, "names a clip without a file ('audio/" + clip + ".wav')");
    }
}

// `needsClip` decides whether a source may leave its clip out; a clip that is given must have a
// file in both cases.
void ReadSource(RecordReader& settings, std::string_view field, bool needsClip) {
    RecordReader source = settings.ReadObject(field);
    if (source.Json() == nullptr) {
        return;
    }
    source.RejectUnknownFields(kSourceFields);
    std::string clip = source.ReadString("clip", "");
    if (!clip.empty()) {
        CheckClip(source, "clip", clip);
    } else if (needsClip) {
        source.Fail("clip", "must name the music");
    }
    source.ReadBool("loop", false);
    float volume = source.ReadFloat("volume", 1);
    // Both ends are allowed, so a source may be silent at 0. The pitch below must lie above 0.
    if (volume < 0 || volume > 1) {
        source.Fail("volume", "must be from 0 to 1");
    }
    if (source.ReadFloat("pitch", 1) <= 0) {
        source.Fail("pitch", "must be above 0");
    }
    // Has no fallback here, unlike the fields above it.
    source.ReadEnumIndex("output", kMixerGroups);
}

}  // namespace

bool ValidateSoundSettings() {
    RecordReader r = RecordReader::Load("Sound Settings");
    if (r.Json() == nullptr) {
        return false;
    }
    r.RejectUnknownFields(kSettingsFields);
    // The music source has to bring its clip with it, while the effects source may come without
    // one.
    ReadSource(r, "musicSourceTemplate", true);
    ReadSource(r, "sfxSourceTemplate", false);
    auto clips = r.ReadStrings("clips");
    std::set<std::string> seen;
    for (size_t i = 0; i < clips.size(); ++i) {
        // Gives the error the position in the list, counted from 0: the third clip is "clips[2]".
        std::string field = "clips[" + std::to_string(i) + "]";
        if (clips[i].empty()) {
            r.Fail(field, "must not be empty");
        } else if (!seen.insert(clips[i]).second) {
            // A repeated name skips the file check, so a missing file is reported once for the
            // list, at its first entry.
            r.Fail(field, "repeats the clip '" + clips[i] + "'");
        } else {
            CheckClip(r, field, clips[i]);
        }
    }
    std::string click = r.ReadString("defaultUIButtonClip");
    if (r.Has("defaultUIButtonClip")) {
        CheckClip(r, "defaultUIButtonClip", click);
    }
    return r.Ok();
}

bool ValidateComboTextTemplate() {
    RecordReader root = RecordReader::Load("ComboTextPrefab");
    if (root.Json() == nullptr) {
        return false;
    }
    content::ObjectTree tree;
    // Covers the fields of the root and its children; what stands inside the two components is
    // left to the code below.
    tree.Read(root);
    // The component's presence is all that is asked for; its fields are not examined here.
    if (!content::Component(root, "ComboText")) {
        root.Fail("components", "needs a ComboText");
    }
    if (auto text = content::Component(root, "Text")) {
        constexpr std::array<std::string_view, 7> kTextFields = {
            "font", "fontSize", "lineHeight", "color", "outlineColor", "outlineWidth", "alignment"};
        text->RejectUnknownFields(kTextFields);
        if (text->ReadString("font").empty() && text->Has("font")) {
            text->Fail("font", "must not be empty");
        }
        if (text->Has("fontSize") && !(text->ReadFloat("fontSize") > 0)) {
            text->Fail("fontSize", "must be above 0");
        }
        // An absent field reads as 1 and passes. The outline width differs in that 0 is allowed,
        // which is also its default.
        if (text->ReadFloat("lineHeight", 1) <= 0) {
            text->Fail("lineHeight", "must be above 0");
        }
        text->ReadColor("color", Color::White());
        text->ReadColor("outlineColor", Color::Black());
        if (text->ReadFloat("outlineWidth", 0) < 0) {
            text->Fail("outlineWidth", "must not be negative");
        }
        // The fallback index 1 is "Center", so the order of kAlignments decides the default.
        text->ReadEnumIndex("alignment", kAlignments, 1);
    } else {
        root.Fail("components", "needs a Text");
    }
    return root.Ok();
}
