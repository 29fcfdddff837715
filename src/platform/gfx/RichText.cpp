/*
 * Scans a text once from left to right, keeping a current style that recognised tags change and
 * that each stretch of plain text is stamped with. An opening tag pushes the value it replaces on
 * a stack for its own kind, so closing one kind leaves the others alone even when the tags overlap
 * instead of nesting. ParseInto does the work; Parse and Strip are wrappers around it.
 */
#include "platform/gfx/RichText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

namespace {

struct NamedColor {
    const char* name;
    Color color;
};

// The colour names interface texts may use instead of a hex value.
constexpr NamedColor kNamedColors[] = {
    {"black", {0, 0, 0, 1}},    {"blue", {0, 0, 1, 1}},          {"cyan", {0, 1, 1, 1}},
    {"green", {0, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},  {"orange", {1, 0.647f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}},
    {"red", {1, 0, 0, 1}},      {"white", {1, 1, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// Removes one pair of quotes, and only when both ends carry the same mark; a lone or mismatched
// quote stays in the value.
std::string_view Unquote(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The whole text must be one number: from_chars stops at the first foreign character, so the end
// check refuses "12abc", and the negated comparison refuses negatives and NaN alike.
std::optional<float> ParseNumber(std::string_view text) {
    float value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !(value >= 0)) {
        return std::nullopt;
    }
    return value;
}

// With a base size of 20, "150%" gives 20 * 150 / 100 = 30, while "30" and "30px" give 30 whatever
// the base is.
std::optional<float> ParseSize(std::string_view value, float baseSize) {
    value = Unquote(value);
    if (!value.empty() && value.back() == '%') {
        auto percent = ParseNumber(value.substr(0, value.size() - 1));
        return percent ? std::optional<float>(baseSize * *percent / 100.0f) : std::nullopt;
    }
    if (value.size() > 2 && Lower(value.substr(value.size() - 2)) == "px") {
        value.remove_suffix(2);
    }
    return ParseNumber(value);
}

// Tries hex before the names; these match in any letter case because the table is written in lower
// case.
std::optional<Color> ParseColor(std::string_view value) {
    value = Unquote(value);
    Color color;
    if (Color::FromHex(std::string(value).c_str(), color)) {
        return color;
    }
    std::string name = Lower(value);
    for (const auto& named : kNamedColors) {
        if (name == named.name) {
            return named.color;
        }
    }
    return std::nullopt;
}

struct Style {
    float size;
    Color color;
    bool bold;
};

// The open tags by kind: closing one restores the style it replaced.
struct TagStacks {
    std::vector<float> sizes;
    std::vector<Color> colors;
    std::vector<bool> bolds;
};

// Applies the tag between '<' and '>' to the style; false when it is not a tag we know.
bool ApplyTag(std::string_view tag, float baseSize, Style& style, TagStacks& open) {
    std::string lower = Lower(tag);
    if (lower == "b") {
        open.bolds.push_back(style.bold);
        style.bold = true;
        return true;
    }
    if (lower == "/b") {
        if (!open.bolds.empty()) {
            style.bold = open.bolds.back();
            open.bolds.pop_back();
        }
        return true;
    }
    if (lower == "/size") {
        if (!open.sizes.empty()) {
            style.size = open.sizes.back();
            open.sizes.pop_back();
        }
        return true;
    }
    if (lower == "/color") {
        if (!open.colors.empty()) {
            style.color = open.colors.back();
            open.colors.pop_back();
        }
        return true;
    }
    if (lower.starts_with("size=")) {
        auto size = ParseSize(tag.substr(5), baseSize);
        // A bad value returns before anything is pushed, so the style stays as it was and the
        // caller shows the tag as text.
        if (!size) {
            return false;
        }
        open.sizes.push_back(style.size);
        style.size = *size;
        return true;
    }
    if (lower.starts_with("color=")) {
        auto color = ParseColor(tag.substr(6));
        if (!color) {
            return false;
        }
        open.colors.push_back(style.color);
        // The tag sets the hue; the text's own alpha still fades it.
        style.color = Color(color->r, color->g, color->b, color->a * style.color.a);
        return true;
    }
    return false;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize, const Color& baseColor,
                                     bool baseBold) {
    std::vector<TextRun> runs;
    // The argument is evaluated first: ParseInto grows the list, and the resize then fits it to
    // the count in use.
    runs.resize(ParseInto(text, baseSize, baseColor, baseBold, runs));
    return runs;
}

size_t RichText::ParseInto(std::string_view text, float baseSize, const Color& baseColor,
                           bool baseBold, std::vector<TextRun>& runs) {
    size_t used = 0;
    Style style{baseSize, baseColor, baseBold};
    TagStacks open;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) {
            return;
        }
        // Pieces of one style join up again, so "a < b", appended as "a ", "<" and " b", still
        // ends as a single run.
        if (used > 0 && runs[used - 1].size == style.size && runs[used - 1].color == style.color &&
            runs[used - 1].bold == style.bold) {
            runs[used - 1].text.append(piece);
            return;
        }
        if (used == runs.size()) {
            runs.emplace_back();
        }
        TextRun& run = runs[used++];
        run.text.assign(piece);
        run.size = style.size;
        run.color = style.color;
        run.bold = style.bold;
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, lt - i));
        size_t gt = text.find('>', lt + 1);
        // A '<' that starts another '<' before closing is plain text.
        size_t nextLt = text.find('<', lt + 1);
        if (gt == std::string_view::npos || (nextLt != std::string_view::npos && nextLt < gt)) {
            append(text.substr(lt, 1));
            // Moves on by one character only, so that the next '<' is examined as a possible tag
            // of its own.
            i = lt + 1;
            continue;
        }
        std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        if (!ApplyTag(tag, baseSize, style, open)) {
            append(text.substr(lt, gt - lt + 1));
        }
        i = gt + 1;
    }
    return used;
}

// The size and colour passed here do not matter, since only the run texts are joined. Brackets
// that ApplyTag refuses are text to Parse and so stay in the result.
std::string RichText::Strip(std::string_view text) {
    std::string plain;
    for (const auto& run : Parse(text, 1, Color::White(), false)) {
        plain += run.text;
    }
    return plain;
}
