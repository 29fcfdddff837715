#include <string>
#include <string_view>

#include "collection/Compendium.h"
#include "config/RemoteConfigSettings.h"

namespace {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
}

}  // namespace

std::string GameInstruction::GetInstructions() const {
    // The names are settings of the scene's compendium; a window opened without one (tests,
    // tools) still reads the names a compendium starts with rather than raw placeholders.
    Compendium defaults;
    Compendium& names = Compendium::Instance ? *Compendium::Instance : defaults;
    std::string text = instructionsTxt;
    ReplaceAll(text, "{collectables}", names.CollectableName(true, true));
    ReplaceAll(text, "{collectable}", names.CollectableName(false, true));
    ReplaceAll(text, "{fragments}", names.FragmentsName(true, true, true));
    ReplaceAll(text, "{fragment}", names.FragmentsName(false, true, true));
    return text;
}
