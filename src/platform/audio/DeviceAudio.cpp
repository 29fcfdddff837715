#include "platform/audio/DeviceAudio.h"

#include "platform/audio/null/SilentAudioBackend.h"
#include "platform/audio/openal/OpenAlAudioBackend.h"
#include "platform/engine/Log.h"

std::unique_ptr<AudioBackend> OpenDeviceAudio(const std::string& deviceName) {
    std::string error;
    if (auto device = OpenAlAudioBackend::Open(deviceName, error)) {
        Log::Info("Audio: playing through '" + device->DeviceName() + "'");
        return device;
    }
    // Machines without a sound card (servers, containers) land here; the game must still run.
    Log::Warning("Audio: " + error + "; the game runs without sound");
    return std::make_unique<SilentAudioBackend>();
}
