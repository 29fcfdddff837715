#pragma once
// What the automation driver reads of the player's comfort choices and of how a text is drawn.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ComfortAutomation {

using Lines = std::vector<std::pair<std::string, std::string>>;

/// The lines of `print comfort` (the choices in force, `comfort.reducedMotion`,
/// `.highContrastOutline`, `.textSize`, and what each of the settings window's comfort toggles
/// shows, `comfort.toggle.NAME=on|off`) and of `print text NAME` (the first active text of that
/// object name: `text.NAME` its string, `.size` its own size and `.drawn` the size it is drawn
/// at, in canvas units: larger than its own size where the text size grew it), or none for a
/// name it does not know. `error` is set when it knows the name but cannot answer.
std::optional<Lines> PrintValues(const std::vector<std::string>& words, std::string& error);

}  // namespace ComfortAutomation
