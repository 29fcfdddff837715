#pragma once
// Reading a game record (a high score or a best time) kept as decimal text in the preferences.

#include <cstdint>
#include <string>

/// The record `text` as a number; anything that is not a whole decimal number reads as 0.
int64_t ParseStoredRecord(const std::string& text);
