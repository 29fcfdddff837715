#include "platform/audio/AudioDecoder.h"

#include <sndfile.h>

#include <algorithm>

namespace {

// Sound effects and music loops are seconds to minutes long; anything past this is a wrong
// file, and decoding it whole would take the memory of the game.
constexpr int64_t kMaxSamples = int64_t{1} << 27;
constexpr int64_t kFramesPerRead = 4096;

// Samples stored as integers: read as 16-bit they are already within full scale.
bool IsIntegerPcm(int format) {
    switch (format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
            return true;
        default:
            return false;
    }
}

}  // namespace

struct AudioFileReader::File {
    SNDFILE* handle = nullptr;
    ~File() {
        if (handle != nullptr) {
            sf_close(handle);
        }
    }
};

std::unique_ptr<AudioFileReader> AudioFileReader::Open(const std::filesystem::path& path,
                                                       std::string& error) {
    SF_INFO info{};
    auto file = std::make_unique<File>();
    file->handle = sf_open(path.c_str(), SFM_READ, &info);
    if (file->handle == nullptr) {
        error = sf_strerror(nullptr);
        return nullptr;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "no channels or no sample rate";
        return nullptr;
    }
    // Floating-point files may exceed full scale; let libsndfile scale them into range instead of
    // clipping every peak. It finds the peak by reading the whole file at once, so integer
    // files, which cannot exceed full scale, are spared that read (the game's own clips are all
    // 16-bit, and each is opened at start-up).
    if (!IsIntegerPcm(info.format)) {
        sf_command(file->handle, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    }
    return std::make_unique<AudioFileReader>(Passkey{}, std::move(file), info.samplerate,
                                             info.channels, std::max<int64_t>(info.frames, 0));
}

AudioFileReader::AudioFileReader(Passkey, std::unique_ptr<File> file, int frequency,
                                 int fileChannels, int64_t frames)
    : _file(std::move(file)),
      _frequency(frequency),
      _fileChannels(fileChannels),
      _channels(fileChannels <= 2 ? fileChannels : 1),
      _frames(frames) {}

AudioFileReader::~AudioFileReader() = default;

int64_t AudioFileReader::Read(int16_t* out, int64_t frameCount, std::string& error) {
    if (frameCount <= 0) {
        return 0;
    }
    sf_count_t frames = 0;
    if (_channels == _fileChannels) {
        frames = sf_readf_short(_file->handle, out, frameCount);
    } else {
        _mixdown.resize(static_cast<size_t>(frameCount * _fileChannels));
        frames = sf_readf_short(_file->handle, _mixdown.data(), frameCount);
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            int sum = 0;
            for (int c = 0; c < _fileChannels; ++c) {
                sum += _mixdown[static_cast<size_t>(frame * _fileChannels + c)];
            }
            out[frame] = static_cast<int16_t>(sum / _fileChannels);
        }
    }
    if (frames <= 0 && sf_error(_file->handle) != SF_ERR_NO_ERROR) {
        error = sf_strerror(_file->handle);
        return -1;
    }
    return std::max<sf_count_t>(frames, 0);
}

bool AudioFileReader::Seek(int64_t frame) {
    return sf_seek(_file->handle, frame, SEEK_SET) == frame;
}

bool DecodeAudioFile(const std::filesystem::path& path, DecodedAudio& out, std::string& error) {
    auto reader = AudioFileReader::Open(path, error);
    if (reader == nullptr) {
        return false;
    }
    const int channels = reader->channels();
    std::vector<int16_t> samples;
    if (reader->frames() > 0 && reader->frames() * channels <= kMaxSamples) {
        // Room for the last read too, which asks for a whole piece past the announced end.
        samples.reserve(static_cast<size_t>((reader->frames() + kFramesPerRead) * channels));
    }
    for (;;) {
        const size_t used = samples.size();
        samples.resize(used + static_cast<size_t>(kFramesPerRead * channels));
        const int64_t frames = reader->Read(samples.data() + used, kFramesPerRead, error);
        if (frames < 0) {
            return false;
        }
        samples.resize(used + static_cast<size_t>(frames * channels));
        if (frames == 0) {
            break;
        }
        if (static_cast<int64_t>(samples.size()) > kMaxSamples) {
            error = "too long to be a sound of the game";
            return false;
        }
    }
    if (samples.empty()) {
        error = "no samples";
        return false;
    }
    out.frequency = reader->frequency();
    out.channels = channels;
    out.samples = std::move(samples);
    return true;
}
