/*
 * Answers the driver's questions about comfort choices and drawn text as key and value pairs.
 * PrintValues gets the words that follow `print`: `comfort` alone reads the settings and then the
 * toggles found in the scene, while `text` and a name read one Text component. Other words give
 * nullopt, which lets the driver offer them to its next printer.
 */
#include "app/ComfortAutomation.h"

#include <cstdio>

#include "platform/canvas/RectTransform.h"
#include "platform/canvas/Text.h"
#include "platform/canvas/Toggle.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "ui/ComfortControl.h"
#include "ui/ComfortSettings.h"

namespace ComfortAutomation {

namespace {

const char* OnOff(bool on) {
    return on ? "on" : "off";
}

std::string OneDecimal(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

Lines ComfortLines() {
    Lines lines{{"comfort.reducedMotion", OnOff(ComfortSettings::reducedMotion())},
                {"comfort.highContrastOutline", OnOff(ComfortSettings::highContrastOutline())},
                {"comfort.textSize", std::to_string(ComfortSettings::textSizePercent())}};
    // The settings window is hidden most of the time; its toggles still show the choices.
    for (ComfortControl* control : SceneManager::FindObjectsOfType<ComfortControl>(true)) {
        for (const Ref<Toggle>& toggle : control->toggles) {
            // An unset reference in the list is skipped, so it prints no line.
            if (toggle) {
                lines.emplace_back("comfort.toggle." + toggle->name(), OnOff(toggle->isOn()));
            }
        }
    }
    return lines;
}

}  // namespace

std::optional<Lines> PrintValues(const std::vector<std::string>& words, std::string& error) {
    if (words.size() == 1 && words[0] == "comfort") {
        return ComfortLines();
    }
    if (words.size() >= 2 && words[0] == "text") {
        // Object names hold spaces ("SettingsPanel Title Text"): the rest of the line is one.
        std::string name = words[1];
        // The words are joined again with single spaces, so a name with two spaces in a row cannot
        // be asked for.
        for (size_t i = 2; i < words.size(); ++i) {
            name += " " + words[i];
        }
        GameObject* object = SceneManager::Find(name);
        Text* text = object != nullptr ? object->GetComponent<Text>() : nullptr;
        if (text == nullptr) {
            // Lines that are empty but present, with `error` set, stop the driver here; nullopt
            // would pass the words on to other printers.
            error = "print text: no shown text named '" + name + "'";
            return Lines{};
        }
        const std::string key = "text." + name;
        return Lines{{key, text->text},
                     {key + ".size", OneDecimal(text->fontSize)},
                     {key + ".drawn", OneDecimal(text->DrawnFontSize())}};
    }
    return std::nullopt;
}

}  // namespace ComfortAutomation
