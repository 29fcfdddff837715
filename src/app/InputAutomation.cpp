/*
 * Turns the words of a script command into input events grouped by frame, without injecting them.
 * Handles decides whether a command belongs here, and Parse relies on that answer, since its last
 * branch assumes `focus` or `minimize`. Key names go through KeyEvent, which builds the key-down
 * event that Parse then flags, sends alone or pairs with its release. No state is kept between
 * calls, so a held key has to be released by a later command.
 */
#include "app/InputAutomation.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace InputAutomation {

namespace {

struct NamedKey {
    const char* name;
    Key key;
    uint32_t character;
};

// Names are matched exactly, in lower case. Space is the one entry with a character of its own;
// the others carry 0.
constexpr NamedKey kNamedKeys[] = {
    {"escape", Key::Escape, 0}, {"enter", Key::Enter, 0}, {"space", Key::Space, ' '},
    {"tab", Key::Tab, 0},       {"left", Key::Left, 0},   {"right", Key::Right, 0},
    {"up", Key::Up, 0},         {"down", Key::Down, 0},   {"f1", Key::F1, 0},
    {"f11", Key::F11, 0},
};

/// The key as the window reports it: the steering letters have keys of their own, other
/// printable keys arrive as `Other` with their character.
std::optional<InputEvent> KeyEvent(const std::string& name) {
    InputEvent e{};
    e.type = InputEvent::Type::KeyDown;
    for (const NamedKey& named : kNamedKeys) {
        if (name == named.name) {
            e.key = named.key;
            e.character = named.character;
            return e;
        }
    }
    // The casts to unsigned char matter: the character functions are undefined for negative
    // values, which a plain char can hold. A longer name that is missing from the table also ends
    // here.
    if (name.size() != 1 || !std::isprint(static_cast<unsigned char>(name[0]))) {
        return std::nullopt;
    }
    // Case is folded, so "W" and "w" both give Key::W with the character 'w'. A capital does not
    // set the shift flag.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    e.character = static_cast<uint32_t>(c);
    switch (c) {
        case 'a':
            e.key = Key::A;
            break;
        case 'd':
            e.key = Key::D;
            break;
        case 'w':
            e.key = Key::W;
            break;
        case 's':
            e.key = Key::S;
            break;
        default:
            e.key = Key::Other;
            break;
    }
    return e;
}

// Works on its own copy, so the caller's key-down event is unchanged and the release carries the
// same key, character and modifiers.
InputEvent Up(InputEvent e) {
    e.type = InputEvent::Type::KeyUp;
    return e;
}

InputEvent WindowEvent(InputEvent::Type type) {
    InputEvent e{};
    e.type = type;
    return e;
}

}  // namespace

bool Handles(const std::string& command) {
    return command == "key" || command == "hold" || command == "release" || command == "wheel" ||
           command == "focus" || command == "minimize";
}

std::optional<Frames> Parse(const std::vector<std::string>& words, std::string& error) {
    // The conditional yields a temporary string, which this reference keeps alive to the end of
    // the function. An empty list gives an empty command.
    const std::string& command = words.empty() ? std::string() : words[0];
    if (command == "key" || command == "hold" || command == "release") {
        // Both flags test the same third word, so at most one is set. `hold w ctrl` sets neither,
        // fails the length test below and gets the usage text.
        const bool ctrl = command == "key" && words.size() == 3 && words[2] == "ctrl";
        const bool shift = command == "key" && words.size() == 3 && words[2] == "shift";
        std::optional<InputEvent> down =
            words.size() == 2 || ctrl || shift ? KeyEvent(words[1]) : std::nullopt;
        if (!down) {
            error =
                command == "key" ? "usage: key NAME [ctrl|shift]" : "usage: " + command + " NAME";
            return std::nullopt;
        }
        down->ctrl = ctrl;
        down->shift = shift;
        if (command == "hold") {
            return Frames{{*down}};
        }
        if (command == "release") {
            return Frames{{Up(*down)}};
        }
        // Two inner lists put the release one frame after the press. `key w ctrl` gives {W down,
        // ctrl} and then {W up, ctrl}.
        return Frames{{*down}, {Up(*down)}};
    }
    if (command == "wheel") {
        float amount = 0;
        const std::string* text = words.size() == 2 ? &words[1] : nullptr;
        // from_chars ignores the locale and accepts no leading space or plus sign. A missing
        // argument is turned into an error result, so one test below covers both cases.
        auto [end, ec] = text != nullptr
                             ? std::from_chars(text->data(), text->data() + text->size(), amount)
                             : std::from_chars_result{nullptr, std::errc::invalid_argument};
        // The null test must come first because the later ones read through `text`. Comparing
        // `end` rejects trailing characters, as in "1.5x", and isfinite rejects "inf" and "nan",
        // which from_chars parses successfully.
        if (text == nullptr || ec != std::errc() || end != text->data() + text->size() ||
            !std::isfinite(amount)) {
            error = "usage: wheel DY";
            return std::nullopt;
        }
        InputEvent e = WindowEvent(InputEvent::Type::Wheel);
        e.amount = {0, amount};
        return Frames{{e}};
    }
    if (command == "focus" && words.size() == 2 && (words[1] == "in" || words[1] == "out")) {
        return Frames{{WindowEvent(words[1] == "in" ? InputEvent::Type::FocusGained
                                                    : InputEvent::Type::FocusLost)}};
    }
    if (command == "minimize" && words.size() == 2 && (words[1] == "on" || words[1] == "off")) {
        return Frames{{WindowEvent(words[1] == "on" ? InputEvent::Type::Minimized
                                                    : InputEvent::Type::Restored)}};
    }
    // Reached when the argument of `focus` or `minimize` is absent, unknown or followed by more
    // words.
    error = command == "focus" ? "usage: focus in|out" : "usage: minimize on|off";
    return std::nullopt;
}

}  // namespace InputAutomation
