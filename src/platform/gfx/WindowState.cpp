/*
 * Reads, checks, writes and repositions the saved window geometry. Load passes the file's text to
 * Parse, which returns a complete state or nothing, while Save writes what ToText produces.
 * Neither direction looks at the displays, so a loaded state may still lie off screen until
 * FittedTo has moved it.
 */
#include "platform/gfx/WindowState.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"

namespace {

bool ReadInt(const nlohmann::json& object, const char* key, int minimum, int maximum, int& out) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_number_integer()) {
        return false;
    }
    auto value = found->get<int64_t>();
    // Compared in 64 bits before narrowing: 4294968576 is refused here, where a cast first would
    // turn it into 1280.
    if (value < minimum || value > maximum) {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace

std::optional<WindowState> WindowState::Parse(const std::string& text) {
    // With exceptions turned off, malformed text yields a discarded value, tested below.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return std::nullopt;
    }
    WindowState state;
    if (!ReadInt(json, "x", -kMaxSide, kMaxSide, state.x) ||
        !ReadInt(json, "y", -kMaxSide, kMaxSide, state.y) ||
        !ReadInt(json, "width", kMinWidth, kMaxSide, state.width) ||
        !ReadInt(json, "height", kMinHeight, kMaxSide, state.height)) {
        return std::nullopt;
    }
    // Optional, unlike the four numbers: a missing key keeps false, but a value of another type
    // rejects the whole state.
    auto maximized = json.find("maximized");
    if (maximized != json.end()) {
        if (!maximized->is_boolean()) {
            return std::nullopt;
        }
        state.maximized = maximized->get<bool>();
    }
    return state;
}

std::optional<WindowState> WindowState::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    auto state = Parse(text.str());
    if (!state) {
        Log::Warning("The window state \"" + path +
                     "\" is not usable; opening at the default size");
    }
    return state;
}

std::string WindowState::ToText() const {
    nlohmann::ordered_json json;
    json["x"] = x;
    json["y"] = y;
    json["width"] = width;
    json["height"] = height;
    json["maximized"] = maximized;
    return json.dump(2) + "\n";
}

bool WindowState::Save(const std::string& path) const {
    std::string temporary = path + ".tmp";
    {
        // The inner scope closes the stream before the rename; the flush brings out write errors
        // while the old file is still untouched.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << ToText();
        if (!file.flush()) {
            Log::Warning("Could not write the window state \"" + temporary + "\"");
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        // Logged before the clean-up, because remove reuses and overwrites the same error code.
        Log::Warning("Could not write the window state \"" + path + "\": " + error.message());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

WindowState WindowState::FittedTo(const std::vector<Area>& displays) const {
    const Area* best = nullptr;
    // Starting below zero lets the first usable display win with no overlap; the strict comparison
    // keeps the earlier one on a tie.
    long long bestOverlap = -1;
    for (const Area& display : displays) {
        if (display.width <= 0 || display.height <= 0) {
            continue;
        }
        const long long w =
            std::max(0, std::min(display.x + display.width, x + width) - std::max(display.x, x));
        const long long h =
            std::max(0, std::min(display.y + display.height, y + height) - std::max(display.y, y));
        if (w * h > bestOverlap) {
            bestOverlap = w * h;
            best = &display;
        }
    }
    if (best == nullptr) {
        return *this;
    }
    WindowState fitted = *this;
    // Shrinking first keeps each clamp's upper bound at or above its lower one. On a 1920 wide
    // display at 0, a 1280 wide window at x 1800 moves to 640.
    fitted.width = std::min(width, best->width);
    fitted.height = std::min(height, best->height);
    fitted.x = std::clamp(x, best->x, best->x + best->width - fitted.width);
    fitted.y = std::clamp(y, best->y, best->y + best->height - fitted.height);
    return fitted;
}
