#include "ui/StringExtensions.h"

#include <stdexcept>

#include "platform/engine/Log.h"
#include "platform/text/Regex.h"

namespace {

struct SplitState {
    // A space before the capital that starts a word after a run of capitals (acronyms stay whole).
    Regex afterCapitals{R"((\P{Ll})(\P{Ll}\p{Ll}))"};
    // A space between a lower-case letter and whatever follows that is not lower case.
    Regex afterLowerCase{R"((\p{Ll})(\P{Ll}))"};
    Regex firstCharacter{R"(\A([\s\S]))"};
    // Reused between calls so that splitting many names does not allocate each time.
    std::string first;
    std::string second;
};

SplitState& State() {
    static SplitState state;
    return state;
}

}  // namespace

std::string StringExtensions::SplitCamelCase(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    SplitState& s = State();
    s.first.clear();
    s.second.clear();
    try {
        s.afterCapitals.ReplaceAll(text, "$1 $2", s.first);
        s.afterLowerCase.ReplaceAll(s.first, "$1 $2", s.second);
        s.firstCharacter.ReplaceAll(s.second, R"(\u$1)", s.first, ReplacementSyntax::Extended);
    } catch (const std::exception& e) {
        Log::Error("SplitCamelCase: " + std::string(e.what()));
        return std::string(text);
    }
    return s.first;
}
