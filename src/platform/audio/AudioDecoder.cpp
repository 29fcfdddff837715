#include "platform/audio/AudioDecoder.h"

#include <sndfile.h>

#include <memory>

namespace {

// Sound effects and music loops are seconds to minutes long; anything past this is a wrong
// file, and decoding it whole would take the memory of the game.
constexpr sf_count_t kMaxSamples = sf_count_t{1} << 27;
constexpr sf_count_t kFramesPerRead = 4096;

struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SndfileHandle = std::unique_ptr<SNDFILE, SndfileCloser>;

}  // namespace

bool DecodeAudioFile(const std::filesystem::path& path, DecodedAudio& out, std::string& error) {
    SF_INFO info{};
    SndfileHandle file(sf_open(path.c_str(), SFM_READ, &info));
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "no channels or no sample rate";
        return false;
    }
    // Floating-point files may exceed full scale; let libsndfile scale them into range instead of
    // clipping every peak.
    sf_command(file.get(), SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);

    const int fileChannels = info.channels;
    const int channels = fileChannels <= 2 ? fileChannels : 1;
    std::vector<int16_t> chunk(static_cast<size_t>(kFramesPerRead * fileChannels));
    std::vector<int16_t> samples;
    if (info.frames > 0 && info.frames * channels <= kMaxSamples) {
        samples.reserve(static_cast<size_t>(info.frames * channels));
    }
    for (;;) {
        const sf_count_t frames = sf_readf_short(file.get(), chunk.data(), kFramesPerRead);
        if (frames <= 0) {
            break;
        }
        if (static_cast<sf_count_t>(samples.size()) + frames * channels > kMaxSamples) {
            error = "too long to be a sound of the game";
            return false;
        }
        if (channels == fileChannels) {
            samples.insert(samples.end(), chunk.begin(), chunk.begin() + frames * channels);
            continue;
        }
        for (sf_count_t frame = 0; frame < frames; ++frame) {
            int sum = 0;
            for (int c = 0; c < fileChannels; ++c) {
                sum += chunk[static_cast<size_t>(frame * fileChannels + c)];
            }
            samples.push_back(static_cast<int16_t>(sum / fileChannels));
        }
    }
    if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
        error = sf_strerror(file.get());
        return false;
    }
    if (samples.empty()) {
        error = "no samples";
        return false;
    }
    out.frequency = info.samplerate;
    out.channels = channels;
    out.samples = std::move(samples);
    return true;
}
