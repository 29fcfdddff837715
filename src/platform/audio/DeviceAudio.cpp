#include "platform/audio/DeviceAudio.h"

#include <cstdlib>

#include "platform/audio/null/SilentAudioBackend.h"
#include "platform/audio/openal/OpenAlAudioBackend.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

// OpenAL Soft reads its settings once, at its first call, and takes some of them (the mixing
// period) from its settings file alone. The game's file asks for what the device attributes
// cannot; a settings file named in the environment by the player is used instead.
void UseGameAudioSettings() {
    if (std::getenv("ALSOFT_CONF") != nullptr) {
        return;
    }
    const std::filesystem::path settings = Resources::FindFile("resources/alsoft.conf");
    if (!settings.empty()) {
        setenv("ALSOFT_CONF", settings.c_str(), 0);
    }
}

std::unique_ptr<AudioBackend> OpenOutput(const std::string& deviceName) {
    std::string error;
    if (auto device = OpenAlAudioBackend::Open(deviceName, error)) {
        const OpenAlAudioBackend::OutputFormat format = device->outputFormat();
        Log::Info("Audio: playing through '" + device->DeviceName() + "' at " +
                  std::to_string(format.frequency) + " Hz, " +
                  std::to_string(format.periodsPerSecond) + " periods a second");
        return device;
    }
    // Machines without a sound card (servers, containers) land here; the game must still run.
    Log::Warning("Audio: " + error + "; the game runs without sound");
    return std::make_unique<SilentAudioBackend>();
}

}  // namespace

std::unique_ptr<AudioBackend> OpenDeviceAudio(const std::string& deviceName) {
    UseGameAudioSettings();
    return OpenOutput(deviceName);
}

std::future<std::unique_ptr<AudioBackend>> OpenDeviceAudioAsync(const std::string& deviceName) {
    // The environment is changed here, before the worker starts: setenv beside another
    // thread's getenv is not safe.
    UseGameAudioSettings();
    return std::async(std::launch::async, [deviceName] { return OpenOutput(deviceName); });
}
