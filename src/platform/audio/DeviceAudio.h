#pragma once
// Picks the desktop's audio output: the sound device when one opens, silence otherwise.

#include <future>
#include <memory>
#include <string>

#include "platform/audio/AudioBackend.h"

/// The backend for a desktop run: OpenAL on `deviceName` (empty: the default output), or, when
/// no device opens, the silent backend after one warning. Never null, never fatal.
std::unique_ptr<AudioBackend> OpenDeviceAudio(const std::string& deviceName = {});

/// Starts opening the desktop's audio output on a worker thread, so the device and its mixer
/// are made while the window opens; `get()` on the result waits for it and gives what
/// OpenDeviceAudio would. The settings it needs from the environment are put there first, on
/// the calling thread.
std::future<std::unique_ptr<AudioBackend>> OpenDeviceAudioAsync(const std::string& deviceName = {});
