/*
 * Fills the label once, in Awake, by writing the caption into the Text on the same game object;
 * without one it logs a warning and changes nothing.
 */
#include "ui/VersionText.h"

#include <string>

#include "platform/canvas/Text.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/os/AppVersion.h"

std::string VersionText::Caption() {
    return "Version " + std::string(AppVersion::Text());
}

void VersionText::Awake() {
    Text* label = gameObject().GetComponent<Text>();
    if (label == nullptr) {
        Log::Warning("VersionText on '" + name() + "' has no text beside it");
        return;
    }
    label->text = Caption();
}
