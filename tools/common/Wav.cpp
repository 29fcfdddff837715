/*
 * Writes a fixed 44-byte header and then the samples as 16-bit integers, all through two helpers
 * that put the low byte first whatever the machine's own order.
 */
#include "common/Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "common/ToolInput.h"

namespace tools {

namespace {

void Put16(std::ofstream& out, uint16_t v) {
    char bytes[2] = {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}

void Put32(std::ofstream& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xFFFF));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

void SaveWav(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
             int sampleRate) {
    MakeParentFolder(path);
    std::ofstream out(path, std::ios::binary);
    // Two bytes per sample; the vector's size already counts every channel.
    auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The size leaves out the first 8 bytes: 4 for the form name, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, static_cast<uint16_t>(channels));
    Put32(out, static_cast<uint32_t>(sampleRate));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(out, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(out, static_cast<uint16_t>(channels * 2));
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping prevents loud samples from wrapping to the opposite sign; -1 maps to -32767,
        // symmetrical with 1.
        auto value = static_cast<int32_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put16(out, static_cast<uint16_t>(static_cast<int16_t>(value)));
    }
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot be written");
    }
}

}  // namespace tools
