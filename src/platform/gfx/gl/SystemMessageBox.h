#pragma once
// A message in a window of the desktop's own, for when the game cannot open its own window.

#include <string>

/// Shows `text` under `title` in a small system dialog with one button and waits until the
/// player closes it. False when there is no display to show it on (the caller has printed
/// the message on standard error as well).
bool ShowSystemErrorMessage(const std::string& title, const std::string& text);
