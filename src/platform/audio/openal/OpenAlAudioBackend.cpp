#include "platform/audio/openal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace {

// Enough for the effect pool, the music and the mini-game's loops with room to spare, and well
// under the 256 sources OpenAL Soft mixes by default.
constexpr int kMaxSources = 128;
// A one-shot's scale multiplies its source's volume and may take the gain past 1, where OpenAL
// would otherwise cap it.
constexpr float kMaxSourceGain = 8.0f;

struct DeviceCloser {
    void operator()(ALCdevice* device) const { alcCloseDevice(device); }
};
struct ContextDestroyer {
    void operator()(ALCcontext* context) const {
        if (alcGetCurrentContext() == context) {
            alcMakeContextCurrent(nullptr);
        }
        alcDestroyContext(context);
    }
};

std::string AlcErrorText(ALCdevice* device) {
    ALCenum error = alcGetError(device);
    if (error == ALC_NO_ERROR) {
        return "no reason given";
    }
    const ALCchar* text = alcGetString(device, error);
    return text != nullptr ? text : "unknown error";
}

}  // namespace

struct OpenAlAudioBackend::Impl {
    struct Voice {
        ALuint source = 0;
        // Holding the clip keeps its buffer from being freed while the source plays it.
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;
    };

    std::unique_ptr<ALCdevice, DeviceCloser> device;
    std::unique_ptr<ALCcontext, ContextDestroyer> context;
    std::vector<ALuint> freeSources;
    int sourceCount = 0;
    int sourceLimit = kMaxSources;
    bool warnedBusy = false;
    bool warnedDisconnected = false;
    std::unordered_map<VoiceId, Voice> voices;
    std::map<std::weak_ptr<const AudioClip>, ALuint, std::owner_less<>> buffers;
    VoiceId lastId = 0;

    ~Impl() {
        if (!context) {
            return;
        }
        Bind();
        for (auto& [id, voice] : voices) {
            alSourceStop(voice.source);
            alSourcei(voice.source, AL_BUFFER, 0);
            freeSources.push_back(voice.source);
        }
        voices.clear();
        if (!freeSources.empty()) {
            alDeleteSources(static_cast<ALsizei>(freeSources.size()), freeSources.data());
        }
        for (auto& [clip, buffer] : buffers) {
            alDeleteBuffers(1, &buffer);
        }
    }

    /// Makes this device's context the one AL calls go to; another backend opened since (a
    /// replacement being installed) may have taken it.
    void Bind() const {
        if (alcGetCurrentContext() != context.get()) {
            alcMakeContextCurrent(context.get());
        }
    }

    Voice* Find(VoiceId id) {
        Bind();
        auto it = voices.find(id);
        return it != voices.end() ? &it->second : nullptr;
    }
    const Voice* Find(VoiceId id) const {
        Bind();
        auto it = voices.find(id);
        return it != voices.end() ? &it->second : nullptr;
    }

    ALint SourceState(ALuint source) const {
        ALint state = AL_STOPPED;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        return state;
    }

    /// A source from the pool, or 0 when the device has no more.
    ALuint TakeSource() {
        if (!freeSources.empty()) {
            ALuint source = freeSources.back();
            freeSources.pop_back();
            return source;
        }
        if (sourceCount >= sourceLimit) {
            return 0;
        }
        alGetError();
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) {
            sourceLimit = sourceCount;  // the device's own limit is lower than ours
            return 0;
        }
        ++sourceCount;
        return source;
    }

    void ReleaseSource(ALuint source) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        freeSources.push_back(source);
        warnedBusy = false;
    }

    /// The buffer holding `clip`, uploaded on first use; 0 when the upload failed.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers.find(clip); it != buffers.end()) {
            return it->second;
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        const auto& data = clip->data();
        alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                     data.data(), static_cast<ALsizei>(data.size() * sizeof(int16_t)),
                     clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip, buffer);
        return buffer;
    }
};

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const std::string& deviceName,
                                                             std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->device.reset(alcOpenDevice(deviceName.empty() ? nullptr : deviceName.c_str()));
    if (!impl->device) {
        error = (deviceName.empty() ? std::string("the default output device")
                                    : "the output device '" + deviceName + "'") +
                " did not open (" + AlcErrorText(nullptr) + ")";
        return nullptr;
    }
    impl->context.reset(alcCreateContext(impl->device.get(), nullptr));
    if (!impl->context || alcMakeContextCurrent(impl->context.get()) != ALC_TRUE) {
        error = "no OpenAL context could be made (" + AlcErrorText(impl->device.get()) + ")";
        return nullptr;
    }
    ALCint monoSources = 0;
    alcGetIntegerv(impl->device.get(), ALC_MONO_SOURCES, 1, &monoSources);
    if (monoSources > 0) {
        impl->sourceLimit = std::min(kMaxSources, static_cast<int>(monoSources));
    }
    return std::make_unique<OpenAlAudioBackend>(Passkey{}, std::move(impl));
}

OpenAlAudioBackend::OpenAlAudioBackend(Passkey, std::unique_ptr<Impl> impl)
    : _impl(std::move(impl)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

std::string OpenAlAudioBackend::DeviceName() const {
    const ALCchar* name = alcGetString(_impl->device.get(), ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

VoiceId OpenAlAudioBackend::Start(const VoiceRequest& request) {
    if (request.clip == nullptr) {
        return 0;
    }
    _impl->Bind();
    ALuint buffer = _impl->BufferFor(request.clip);
    if (buffer == 0) {
        Log::Warning("Audio clip '" + request.clip->name() + "' could not be sent to the device");
        return 0;
    }
    ALuint source = _impl->TakeSource();
    if (source == 0) {
        if (!_impl->warnedBusy) {
            _impl->warnedBusy = true;
            Log::Warning("Audio: every voice of the device is busy; '" + request.clip->name() +
                         "' was skipped");
        }
        return 0;
    }
    alGetError();
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    // Sound is not placed in space: every source sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
    alSourcef(source, AL_GAIN, request.gain);
    alSourcef(source, AL_PITCH, request.pitch);
    alSourcei(source, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(request.offset));
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio clip '" + request.clip->name() + "' could not be played");
        _impl->ReleaseSource(source);
        return 0;
    }
    VoiceId id = ++_impl->lastId;
    _impl->voices.emplace(id, Impl::Voice{source, request.clip, request.gain});
    return id;
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    _impl->Bind();
    auto it = _impl->voices.find(voice);
    if (it == _impl->voices.end()) {
        return;
    }
    _impl->ReleaseSource(it->second.source);
    _impl->voices.erase(it);
}

void OpenAlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return;
    }
    ALint state = _impl->SourceState(v->source);
    if (paused && state == AL_PLAYING) {
        alSourcePause(v->source);
    } else if (!paused && state == AL_PAUSED) {
        alSourcePlay(v->source);
    }
}

void OpenAlAudioBackend::SetGain(VoiceId voice, float gain) {
    // The frame update re-applies every gain; skip the device call when nothing changed.
    if (Impl::Voice* v = _impl->Find(voice); v != nullptr && v->gain != gain) {
        v->gain = gain;
        alSourcef(v->source, AL_GAIN, gain);
    }
}

void OpenAlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        alSourcef(v->source, AL_PITCH, pitch);
    }
}

void OpenAlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void OpenAlAudioBackend::Seek(VoiceId voice, double seconds) {
    if (Impl::Voice* v = _impl->Find(voice)) {
        alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
    }
}

VoiceState OpenAlAudioBackend::State(VoiceId voice) const {
    const Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return VoiceState::Gone;
    }
    switch (_impl->SourceState(v->source)) {
        case AL_PLAYING:
            return VoiceState::Playing;
        case AL_PAUSED:
            return VoiceState::Paused;
        default:
            return VoiceState::Gone;
    }
}

double OpenAlAudioBackend::Position(VoiceId voice) const {
    const Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return 0;
    }
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::Update(double) {
    _impl->Bind();
    for (auto it = _impl->voices.begin(); it != _impl->voices.end();) {
        if (_impl->SourceState(it->second.source) == AL_STOPPED) {
            _impl->ReleaseSource(it->second.source);
            it = _impl->voices.erase(it);
        } else {
            ++it;
        }
    }
    // A clip nobody holds any more has no playing voice either (voices hold their clip).
    for (auto it = _impl->buffers.begin(); it != _impl->buffers.end();) {
        if (it->first.expired()) {
            alDeleteBuffers(1, &it->second);
            it = _impl->buffers.erase(it);
        } else {
            ++it;
        }
    }
    if (!_impl->warnedDisconnected &&
        alcIsExtensionPresent(_impl->device.get(), "ALC_EXT_disconnect") == ALC_TRUE) {
        ALCint connected = 1;
        alcGetIntegerv(_impl->device.get(), ALC_CONNECTED, 1, &connected);
        if (connected == 0) {
            _impl->warnedDisconnected = true;
            Log::Warning(
                "Audio: the output device was disconnected; the game goes on without sound");
        }
    }
}
