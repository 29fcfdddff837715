#include "platform/audio/openal/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/engine/Log.h"

namespace {

// Enough for the effect pool, the music and the mini-game's loops with room to spare, and well
// under the 256 sources OpenAL Soft mixes by default.
constexpr int kMaxSources = 128;
// A one-shot's scale multiplies its source's volume and may take the gain past 1, where OpenAL
// would otherwise cap it; but not past the point where a clip's loudest sample would clip:
// the device runs without its output limiter (below), and the game's clips are made with
// their peaks 1.5 dB under full scale.
constexpr float kMaxSourceGain = 1.1885f;  // +1.5 dB
// A stream keeps this many pieces queued: 8 x 8192 frames is 1.5 s at 44.1 kHz, 0.5 s at the
// highest pitch; the whole stream holds 256 KB of stereo.
constexpr int kStreamBuffers = 8;
constexpr int64_t kStreamPieceFrames = 8192;
// The refill worker wakes once half of what a stream has queued has played (0.75 s of music at
// its own pitch), and at most this often or this seldom.
constexpr double kShortestRefillWait = 0.02;
constexpr double kLongestRefillWait = 1.0;
// The rate the asset tools generate every clip at: a device running at it mixes them without
// resampling (a 48 kHz device costs about a tenth more CPU for the same music).
constexpr int kContentFrequency = 44100;
// The mixer wakes once a period whatever it plays, and a still menu's audio CPU is mostly those
// wakes: 2048 frames (46 ms) halves them against OpenAL Soft's 1024 and keeps taps prompt.
// OpenAL Soft 1.19 ignores ALC_REFRESH and reads its period from its settings; the game's
// settings file (DeviceAudio) asks it for the same period.
constexpr int kPeriodFrames = 2048;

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

ALenum FormatOf(const AudioClip& clip) {
    return clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

}  // namespace

struct OpenAlAudioBackend::Impl {
    /// The part of a streamed voice's file that one queued buffer holds.
    struct Piece {
        ALuint buffer = 0;
        int64_t firstFrame = 0;
        int64_t frames = 0;
    };
    /// A voice of a streamed clip: its reader and the buffers queued on its source, in order.
    struct Stream {
        std::unique_ptr<AudioFileReader> reader;
        std::vector<ALuint> buffers;      // every buffer of the stream
        std::vector<ALuint> freeBuffers;  // those not queued
        std::deque<Piece> queued;         // those queued, the one playing first
        int64_t readFrame = 0;            // the clip frame the reader stands at
        bool loop = false;
        bool paused = false;
        bool ended = false;  // the reader reached the end and the clip does not loop
    };
    struct Voice {
        ALuint source = 0;
        // Holding the clip keeps its buffer from being freed while the source plays it.
        std::shared_ptr<const AudioClip> clip;
        float gain = 1;
        std::unique_ptr<Stream> stream;  // null for a clip held in one buffer
        bool loop = false;
        bool paused = false;

        /// Whether the device must run for this voice: it sounds, or it is a one-shot that
        /// has to reach its end even when nobody hears it.
        bool NeedsOutput() const { return !paused && (gain > 0 || !loop); }
    };

    std::unique_ptr<ALCdevice, DeviceCloser> device;
    std::unique_ptr<ALCcontext, ContextDestroyer> context;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set on a loopback device
    std::vector<ALuint> freeSources;
    int sourceCount = 0;
    int sourceLimit = kMaxSources;
    bool warnedBusy = false;
    bool warnedDisconnected = false;
    std::unordered_map<VoiceId, Voice> voices;
    std::map<std::weak_ptr<const AudioClip>, ALuint, std::owner_less<>> buffers;
    VoiceId lastId = 0;
    std::vector<int16_t> piece;  // a piece of a stream between its file and its buffer

    // Every call takes the lock: the refill worker touches the streams' sources and buffers.
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::thread refiller;
    bool quit = false;
    // The refill worker waits for a call rather than a time (what tests wait for).
    bool sleepingUntilCalled = false;
    std::condition_variable refillerWaits;
    // The device's mixing stops (ALC_SOFT_pause_device) while nothing needs it: it costs CPU
    // every period, even for silence.
    LPALCDEVICEPAUSESOFT pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT resumeDevice = nullptr;
    bool held = false;
    bool suspended = false;

    ~Impl() {
        {
            std::lock_guard lock(mutex);
            quit = true;
        }
        wake.notify_all();
        if (refiller.joinable()) {
            refiller.join();
        }
        if (!context) {
            return;
        }
        Bind();
        for (auto& [id, voice] : voices) {
            Release(voice);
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

    bool NeedsOutput() const {
        return !suspended && std::any_of(voices.begin(), voices.end(), [](const auto& entry) {
            return entry.second.NeedsOutput();
        });
    }

    /// Stops or restarts the device's mixing.
    void Hold(bool hold) {
        if (hold == held || pauseDevice == nullptr || resumeDevice == nullptr) {
            return;
        }
        held = hold;
        if (hold) {
            pauseDevice(device.get());
        } else {
            resumeDevice(device.get());
        }
        Reckon();  // the streams stop or go on using up their queues
    }

    /// Has the refill worker work out its next refill again: what a stream queued lasts a
    /// different time now. Called with the lock held.
    void Reckon() {
        sleepingUntilCalled = false;
        wake.notify_all();
    }

    /// Restarts a held device at once when `voice` needs it, so a sound starts on time rather
    /// than at the next frame update.
    void WakeFor(const Voice& voice) {
        if (held && !suspended && voice.NeedsOutput()) {
            Hold(false);
        }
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

    /// Gives a voice's source back to the pool and deletes its stream's buffers.
    void Release(Voice& voice) {
        ReleaseSource(voice.source);
        if (voice.stream != nullptr && !voice.stream->buffers.empty()) {
            alDeleteBuffers(static_cast<ALsizei>(voice.stream->buffers.size()),
                            voice.stream->buffers.data());
        }
    }

    /// The buffer holding `clip`, uploaded on first use; 0 when the upload failed.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        if (auto it = buffers.find(clip); it != buffers.end()) {
            return it->second;
        }
        const auto& data = clip->data();  // a file clip decodes here, the first time it plays
        if (data.empty()) {
            return 0;
        }
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) {
            return 0;
        }
        alBufferData(buffer, FormatOf(*clip), data.data(),
                     static_cast<ALsizei>(data.size() * sizeof(int16_t)), clip->frequency());
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers.emplace(clip, buffer);
        return buffer;
    }

    /// Takes the pieces the source has played off its queue and queues new ones into the free
    /// buffers, wrapping to the first frame when the clip loops; restarts a source that ran dry
    /// (a refill came late). False when the file could not be read (the reason is logged).
    bool Refill(Voice& voice) {
        Stream& stream = *voice.stream;
        ALint processed = 0;
        alGetSourcei(voice.source, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !stream.queued.empty(); --processed) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(voice.source, 1, &buffer);
            stream.queued.pop_front();
            stream.freeBuffers.push_back(buffer);
        }
        const int channels = voice.clip->channels();
        piece.resize(static_cast<size_t>(kStreamPieceFrames * channels));
        bool wrapped = false;  // guards against a file that gives nothing after a wrap
        while (!stream.freeBuffers.empty() && !stream.ended) {
            const int64_t wanted =
                std::min(kStreamPieceFrames, voice.clip->samples() - stream.readFrame);
            std::string error;
            const int64_t frames =
                wanted > 0 ? stream.reader->Read(piece.data(), wanted, error) : 0;
            if (frames < 0) {
                Log::Warning("Audio clip '" + voice.clip->name() +
                             "' could not be streamed: " + error);
                stream.ended = true;
                return false;
            }
            if (frames == 0) {
                if (!stream.loop || wrapped || !stream.reader->Seek(0)) {
                    stream.ended = true;
                    break;
                }
                stream.readFrame = 0;
                wrapped = true;
                continue;
            }
            wrapped = false;
            ALuint buffer = stream.freeBuffers.back();
            stream.freeBuffers.pop_back();
            alBufferData(buffer, FormatOf(*voice.clip), piece.data(),
                         static_cast<ALsizei>(frames * channels * int64_t{sizeof(int16_t)}),
                         voice.clip->frequency());
            alSourceQueueBuffers(voice.source, 1, &buffer);
            stream.queued.push_back({buffer, stream.readFrame, frames});
            stream.readFrame += frames;
        }
        if (!stream.paused && !stream.queued.empty()) {
            const ALint state = SourceState(voice.source);
            if (state == AL_STOPPED || state == AL_INITIAL) {
                alSourcePlay(voice.source);
            }
        }
        return true;
    }

    /// Empties a stream's queue and puts its reader at `frame`, then fills the queue again.
    bool Restart(Voice& voice, int64_t frame) {
        Stream& stream = *voice.stream;
        alSourceStop(voice.source);
        alSourcei(voice.source, AL_BUFFER, 0);
        stream.queued.clear();
        stream.freeBuffers = stream.buffers;
        frame = std::clamp<int64_t>(frame, 0, voice.clip->samples());
        if (!stream.reader->Seek(frame)) {
            frame = 0;
            stream.reader->Seek(0);
        }
        stream.readFrame = frame;
        stream.ended = false;
        return Refill(voice);
    }

    VoiceState StateOf(const Voice& voice) const {
        switch (SourceState(voice.source)) {
            case AL_PLAYING:
                return VoiceState::Playing;
            case AL_PAUSED:
                return VoiceState::Paused;
            default:
                break;
        }
        if (voice.stream == nullptr) {
            return VoiceState::Gone;
        }
        // A stream stops between its last piece and the refill that queues the next one; it
        // ends only once its file has nothing more to give.
        if (voice.stream->paused) {
            return VoiceState::Paused;
        }
        return voice.stream->ended ? VoiceState::Gone : VoiceState::Playing;
    }

    double StreamPosition(const Voice& voice) const {
        const Stream& stream = *voice.stream;
        ALint offset = 0;
        alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
        int64_t frame = stream.readFrame;
        for (const Piece& piece : stream.queued) {
            if (offset < piece.frames) {
                frame = piece.firstFrame + offset;
                break;
            }
            offset -= static_cast<ALint>(piece.frames);
        }
        if (frame >= voice.clip->samples()) {
            frame = 0;
        }
        return static_cast<double>(frame) / voice.clip->frequency();
    }

    /// Seconds until half of what the stream of `voice` has queued has played; none for a
    /// stream that is paused or has queued its end.
    std::optional<double> HalfQueuePlayed(const Voice& voice) const {
        const Stream& stream = *voice.stream;
        if (stream.paused || stream.ended || stream.queued.empty()) {
            return std::nullopt;
        }
        if (SourceState(voice.source) != AL_PLAYING) {
            return 0.0;  // ran dry (a refill came late): the refill restarts it
        }
        ALint offset = 0;
        alGetSourcei(voice.source, AL_SAMPLE_OFFSET, &offset);
        ALfloat pitch = 1;
        alGetSourcef(voice.source, AL_PITCH, &pitch);
        int64_t frames = -offset;
        for (const Piece& piece : stream.queued) {
            frames += piece.frames;
        }
        const double rate = voice.clip->frequency() * std::max(pitch, 0.01f);
        return static_cast<double>(std::max<int64_t>(frames, 0)) / rate / 2;
    }

    /// Seconds until the first stream needs a refill; none while no stream plays through the
    /// device: a held device plays nothing, so nothing it queued is used up.
    std::optional<double> NextRefillDue() const {
        std::optional<double> wait;
        if (held) {
            return wait;
        }
        for (const auto& [id, voice] : voices) {
            if (voice.stream != nullptr) {
                if (auto due = HalfQueuePlayed(voice); due && (!wait || *due < *wait)) {
                    wait = due;
                }
            }
        }
        return wait;
    }

    /// Refills every stream once half its queue has played; sleeps while no stream needs it
    /// (none plays, or the device is held: muted music, a game out of sight). Whatever changes
    /// how fast a stream plays (a start, a pitch, a pause, a seek, a loop, the device going
    /// on) wakes it to reckon again.
    void RunRefiller() {
        std::unique_lock lock(mutex);
        while (!quit) {
            Bind();
            const std::optional<double> wait = NextRefillDue();
            sleepingUntilCalled = !wait;
            refillerWaits.notify_all();
            if (wait) {
                wake.wait_for(lock, std::chrono::duration<double>(std::clamp(
                                        *wait, kShortestRefillWait, kLongestRefillWait)));
            } else {
                wake.wait(lock);
            }
            if (quit) {
                break;
            }
            Bind();
            for (auto& [id, voice] : voices) {
                if (voice.stream != nullptr && !voice.stream->ended) {
                    Refill(voice);
                }
            }
        }
    }

    void WakeRefiller() {
        if (renderSamples != nullptr) {
            return;  // a loopback device is refilled by Update alone
        }
        if (!refiller.joinable()) {
            refiller = std::thread([this] { RunRefiller(); });
        }
        Reckon();
    }

    /// Starts a voice of a streamed clip on `source`; 0 when its file cannot be read.
    VoiceId StartStream(const VoiceRequest& request, ALuint source) {
        std::string error;
        auto stream = std::make_unique<Stream>();
        stream->reader = request.clip->OpenReader(error);
        if (stream->reader == nullptr) {
            Log::Warning("Audio clip '" + request.clip->name() +
                         "' could not be streamed: " + error);
            ReleaseSource(source);
            return 0;
        }
        alGetError();
        stream->buffers.resize(kStreamBuffers);
        alGenBuffers(kStreamBuffers, stream->buffers.data());
        if (alGetError() != AL_NO_ERROR) {
            ReleaseSource(source);
            return 0;
        }
        stream->loop = request.loop;
        VoiceId id = ++lastId;
        Voice& voice = voices[id];
        voice = Voice{source, request.clip, request.gain, std::move(stream), request.loop};
        // A streaming source must not loop its queue: the loop is the refill's wrap.
        alSourcei(source, AL_LOOPING, AL_FALSE);
        const auto frame = static_cast<int64_t>(request.offset * request.clip->frequency());
        if (!Restart(voice, frame) || voice.stream->queued.empty()) {
            Release(voice);
            voices.erase(id);
            return 0;
        }
        WakeRefiller();
        WakeFor(voice);
        return id;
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
    // OpenAL Soft's output limiter works on every sample the device plays and takes about half
    // of its mixing time; the game's clips leave headroom and voices are capped (above), so
    // it goes.
    // Sound is not placed in space and no effect is used: no HRTF filters (OpenAL Soft would
    // turn them on by itself for headphones, at several times the mixing cost) and no
    // auxiliary sends (each voice would mix into them and keep their state, 0.75 MB in all).
    std::vector<ALCint> attributes = {ALC_FREQUENCY,
                                      kContentFrequency,
                                      ALC_REFRESH,
                                      kContentFrequency / kPeriodFrames,
                                      ALC_MAX_AUXILIARY_SENDS,
                                      0};
    if (alcIsExtensionPresent(impl->device.get(), "ALC_SOFT_output_limiter") == ALC_TRUE) {
        attributes.insert(attributes.end(), {ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE});
    }
    if (alcIsExtensionPresent(impl->device.get(), "ALC_SOFT_HRTF") == ALC_TRUE) {
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE});
    }
    attributes.push_back(0);
    impl->context.reset(alcCreateContext(impl->device.get(), attributes.data()));
    if (!impl->context || alcMakeContextCurrent(impl->context.get()) != ALC_TRUE) {
        error = "no OpenAL context could be made (" + AlcErrorText(impl->device.get()) + ")";
        return nullptr;
    }
    ALCint monoSources = 0;
    alcGetIntegerv(impl->device.get(), ALC_MONO_SOURCES, 1, &monoSources);
    if (monoSources > 0) {
        impl->sourceLimit = std::min(kMaxSources, static_cast<int>(monoSources));
    }
    if (alcIsExtensionPresent(impl->device.get(), "ALC_SOFT_pause_device") == ALC_TRUE) {
        impl->pauseDevice = reinterpret_cast<LPALCDEVICEPAUSESOFT>(
            alcGetProcAddress(impl->device.get(), "alcDevicePauseSOFT"));
        impl->resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(
            alcGetProcAddress(impl->device.get(), "alcDeviceResumeSOFT"));
    }
    return std::make_unique<OpenAlAudioBackend>(Passkey{}, std::move(impl));
}

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::OpenLoopback(int frequency,
                                                                     std::string& error) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) {
        error = "OpenAL has no loopback devices";
        return nullptr;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || impl->renderSamples == nullptr) {
        error = "OpenAL has no loopback devices";
        return nullptr;
    }
    impl->device.reset(openLoopback(nullptr));
    if (!impl->device) {
        error = "no loopback device opened (" + AlcErrorText(nullptr) + ")";
        return nullptr;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 frequency,
                                 0};
    impl->context.reset(alcCreateContext(impl->device.get(), attributes));
    if (!impl->context || alcMakeContextCurrent(impl->context.get()) != ALC_TRUE) {
        error = "no OpenAL context could be made (" + AlcErrorText(impl->device.get()) + ")";
        return nullptr;
    }
    return std::make_unique<OpenAlAudioBackend>(Passkey{}, std::move(impl));
}

OpenAlAudioBackend::OpenAlAudioBackend(Passkey, std::unique_ptr<Impl> impl)
    : _impl(std::move(impl)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() = default;

OpenAlAudioBackend::OutputFormat OpenAlAudioBackend::outputFormat() const {
    std::lock_guard lock(_impl->mutex);
    ALCdevice* device = _impl->device.get();
    auto read = [device](ALCenum what) {
        ALCint value = 0;
        alcGetIntegerv(device, what, 1, &value);
        return static_cast<int>(value);
    };
    OutputFormat format;
    format.frequency = read(ALC_FREQUENCY);
    format.periodsPerSecond = read(ALC_REFRESH);
    format.auxiliarySends = read(ALC_MAX_AUXILIARY_SENDS);
    format.hrtf = alcIsExtensionPresent(device, "ALC_SOFT_HRTF") == ALC_TRUE &&
                  read(ALC_HRTF_SOFT) == ALC_TRUE;
    return format;
}

std::string OpenAlAudioBackend::DeviceName() const {
    const ALCchar* name = alcGetString(_impl->device.get(), ALC_DEVICE_SPECIFIER);
    return name != nullptr ? name : "";
}

void OpenAlAudioBackend::Render(float* out, int frames) {
    std::lock_guard lock(_impl->mutex);
    if (_impl->renderSamples != nullptr && frames > 0) {
        _impl->Bind();
        _impl->renderSamples(_impl->device.get(), out, frames);
    }
}

VoiceId OpenAlAudioBackend::Start(const VoiceRequest& request) {
    if (request.clip == nullptr) {
        return 0;
    }
    std::lock_guard lock(_impl->mutex);
    _impl->Bind();
    ALuint buffer = 0;
    if (!request.clip->streamed()) {
        buffer = _impl->BufferFor(request.clip);
        if (buffer == 0) {
            Log::Warning("Audio clip '" + request.clip->name() +
                         "' could not be sent to the device");
            return 0;
        }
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
    // Sound is not placed in space: every source sits on the listener.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0, 0, 0);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0);
    alSourcef(source, AL_MAX_GAIN, kMaxSourceGain);
    alSourcef(source, AL_GAIN, request.gain);
    alSourcef(source, AL_PITCH, request.pitch);
    if (request.clip->streamed()) {
        return _impl->StartStream(request, source);
    }
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(request.offset));
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("Audio clip '" + request.clip->name() + "' could not be played");
        _impl->ReleaseSource(source);
        return 0;
    }
    VoiceId id = ++_impl->lastId;
    auto [it, added] = _impl->voices.emplace(
        id, Impl::Voice{source, request.clip, request.gain, nullptr, request.loop});
    _impl->WakeFor(it->second);
    return id;
}

void OpenAlAudioBackend::Stop(VoiceId voice) {
    std::lock_guard lock(_impl->mutex);
    _impl->Bind();
    auto it = _impl->voices.find(voice);
    if (it == _impl->voices.end()) {
        return;
    }
    const bool streamed = it->second.stream != nullptr;
    _impl->Release(it->second);
    _impl->voices.erase(it);
    if (streamed) {
        _impl->Reckon();  // the refill worker need not wake for it any more
    }
}

void OpenAlAudioBackend::SetPaused(VoiceId voice, bool paused) {
    std::lock_guard lock(_impl->mutex);
    Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return;
    }
    ALint state = _impl->SourceState(v->source);
    if (v->stream != nullptr) {
        v->stream->paused = paused;
        v->paused = paused;
        _impl->WakeFor(*v);
        _impl->Reckon();
        if (paused && state == AL_PLAYING) {
            alSourcePause(v->source);
        } else if (!paused) {
            _impl->Refill(*v);  // plays a source held stopped while paused
            if (_impl->SourceState(v->source) == AL_PAUSED) {
                alSourcePlay(v->source);
            }
        }
        return;
    }
    if (paused && state == AL_PLAYING) {
        alSourcePause(v->source);
        v->paused = true;
    } else if (!paused && state == AL_PAUSED) {
        alSourcePlay(v->source);
        v->paused = false;
        _impl->WakeFor(*v);
    }
}

void OpenAlAudioBackend::SetGain(VoiceId voice, float gain) {
    std::lock_guard lock(_impl->mutex);
    // The frame update re-applies every gain; skip the device call when nothing changed.
    if (Impl::Voice* v = _impl->Find(voice); v != nullptr && v->gain != gain) {
        v->gain = gain;
        alSourcef(v->source, AL_GAIN, gain);
        _impl->WakeFor(*v);
    }
}

void OpenAlAudioBackend::SetPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(_impl->mutex);
    if (Impl::Voice* v = _impl->Find(voice)) {
        alSourcef(v->source, AL_PITCH, pitch);
        _impl->Reckon();  // a stream's queue lasts a different time now
    }
}

void OpenAlAudioBackend::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(_impl->mutex);
    Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return;
    }
    if (v->stream == nullptr) {
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        v->loop = loop;
        _impl->WakeFor(*v);
        return;
    }
    // Pieces already queued past the end play on; the refill wraps (or not) from here on.
    Impl::Stream& stream = *v->stream;
    stream.loop = loop;
    v->loop = loop;
    if (loop && stream.ended) {
        stream.ended = false;
        _impl->Refill(*v);
    }
    _impl->WakeFor(*v);
    _impl->Reckon();
}

void OpenAlAudioBackend::Seek(VoiceId voice, double seconds) {
    std::lock_guard lock(_impl->mutex);
    Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return;
    }
    if (v->stream != nullptr) {
        _impl->Restart(*v, static_cast<int64_t>(seconds * v->clip->frequency()));
        _impl->Reckon();
        return;
    }
    alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

VoiceState OpenAlAudioBackend::State(VoiceId voice) const {
    std::lock_guard lock(_impl->mutex);
    const Impl::Voice* v = _impl->Find(voice);
    return v != nullptr ? _impl->StateOf(*v) : VoiceState::Gone;
}

double OpenAlAudioBackend::Position(VoiceId voice) const {
    std::lock_guard lock(_impl->mutex);
    const Impl::Voice* v = _impl->Find(voice);
    if (v == nullptr) {
        return 0;
    }
    if (v->stream != nullptr) {
        return _impl->StreamPosition(*v);
    }
    ALfloat seconds = 0;
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioBackend::Update(double) {
    std::lock_guard lock(_impl->mutex);
    _impl->Bind();
    for (auto it = _impl->voices.begin(); it != _impl->voices.end();) {
        Impl::Voice& voice = it->second;
        if (voice.stream != nullptr && !voice.stream->ended) {
            _impl->Refill(voice);
        }
        if (_impl->StateOf(voice) == VoiceState::Gone) {
            _impl->Release(voice);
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
    _impl->Hold(!_impl->NeedsOutput());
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

void OpenAlAudioBackend::SetSuspended(bool suspended) {
    std::lock_guard lock(_impl->mutex);
    _impl->suspended = suspended;
    _impl->Hold(!_impl->NeedsOutput());
}

bool OpenAlAudioBackend::outputHeld() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->held;
}

bool OpenAlAudioBackend::WaitForRefillerAsleep(double seconds) const {
    std::unique_lock lock(_impl->mutex);
    if (_impl->renderSamples != nullptr || !_impl->refiller.joinable()) {
        return true;  // no worker at all
    }
    return _impl->refillerWaits.wait_for(lock, std::chrono::duration<double>(seconds),
                                         [this] { return _impl->sleepingUntilCalled; });
}
