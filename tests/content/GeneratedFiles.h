#pragma once
// Reading the generated pictures and sounds back, for the content tests.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace content_test {

/// An RGBA picture read from a PNG file (empty when it could not be read).
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first

    /// True when nothing could be read.
    bool Empty() const { return rgba.empty(); }
    /// Channel `c` (0 red … 3 alpha) of the pixel at (x, y).
    uint8_t At(int x, int y, int c) const {
        return rgba[(static_cast<size_t>(y) * width + x) * 4 + c];
    }
    /// The brightness of (x, y) as a colour-blind viewer without hue would see it, 0 to 255.
    float Grey(int x, int y) const {
        return 0.299f * At(x, y, 0) + 0.587f * At(x, y, 1) + 0.114f * At(x, y, 2);
    }
};

/// Reads a PNG file.
Picture LoadPicture(const std::filesystem::path& path);

/// 16-bit PCM samples read from a WAV file (empty when it is not one).
struct Sound {
    int channels = 0, sampleRate = 0, bitsPerSample = 0;
    std::vector<int16_t> samples;  // interleaved

    /// True when nothing could be read.
    bool Empty() const { return samples.empty(); }
    /// Samples per channel.
    size_t Frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

/// Reads a WAV file.
Sound LoadSound(const std::filesystem::path& path);

/// The path of a generated asset in this build tree.
std::filesystem::path Generated(const std::string& relative);

}  // namespace content_test
