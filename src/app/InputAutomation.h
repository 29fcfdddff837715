#pragma once
// The driver's keyboard, wheel and window commands: they become the same input events the
// window sends, so scripts press keys as a player does.

#include <optional>
#include <string>
#include <vector>

#include "platform/input/InputEvent.h"

namespace InputAutomation {

/// The events of one command, frame by frame: each inner list is injected one frame after
/// the previous one.
using Frames = std::vector<std::vector<InputEvent>>;

/// True when `command` is one of these commands: `key NAME [ctrl|shift]` (down, then up a frame
/// later), `hold NAME`, `release NAME`, `wheel DY`, `focus in|out`, `minimize on|off`.
bool Handles(const std::string& command);

/// The events for `words` (a command that `Handles`), or none with `error` set to its usage.
/// NAME is a letter or digit, `+`, `-`, or one of escape, enter, space, tab, left, right,
/// up, down, f1, f11.
std::optional<Frames> Parse(const std::vector<std::string>& words, std::string& error);

}  // namespace InputAutomation
