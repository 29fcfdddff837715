#pragma once
// Reads sound files (WAV, OGG and the other formats libsndfile knows) into 16-bit samples.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/// The samples of a decoded file: interleaved 16-bit frames, mono or stereo.
struct DecodedAudio {
    int frequency = 0;
    int channels = 0;
    std::vector<int16_t> samples;
};

/// Decodes the file at `path`. Files with more than two channels are mixed down to mono.
/// Returns false with `error` set when the file cannot be read or holds no sound.
bool DecodeAudioFile(const std::filesystem::path& path, DecodedAudio& out, std::string& error);
