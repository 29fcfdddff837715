#pragma once
// The window's size and place, kept in a small file so the next run opens it the same way.

#include <optional>
#include <string>
#include <vector>

/// Windowed geometry in screen coordinates. Fullscreen is not kept: it is asked for each run.
struct WindowState {
    int x = 0;
    int y = 0;
    int width = 1280;
    int height = 720;
    bool maximized = false;

    /// Windows smaller than this are not restored (a broken file must not make it vanish).
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 240;
    static constexpr int kMaxSide = 16384;

    /// The area of one display (screen coordinates).
    struct Area {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    /// This state brought inside the displays: on the display it overlaps most (the first one
    /// when it overlaps none), no larger than that display and wholly on it. Without a usable
    /// display the state is returned as it is.
    WindowState FittedTo(const std::vector<Area>& displays) const;

    /// Reads the file; nothing (with a logged warning when it exists) if absent or unusable.
    static std::optional<WindowState> Load(const std::string& path);
    /// Parses the file's text; nothing when it is not a usable state.
    static std::optional<WindowState> Parse(const std::string& text);
    /// The file's text.
    std::string ToText() const;
    /// Writes the file (atomically, through a temporary); false with a logged warning on error.
    bool Save(const std::string& path) const;

    friend bool operator==(const WindowState&, const WindowState&) = default;
};
