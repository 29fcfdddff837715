#pragma once
// Picks the desktop's audio output: the sound device when one opens, silence otherwise.

#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

/// The backend for a desktop run: OpenAL on `deviceName` (empty: the default output), or, when
/// no device opens, the silent backend after one warning. Never null, never fatal.
std::unique_ptr<AudioBackend> OpenDeviceAudio(const std::string& deviceName = {});
