/*
 * Reads generated PNG and WAV files back into plain pixels and samples for the content tests. Both
 * loaders take the whole file into memory first and return an empty result, not an error, when it
 * is missing or not understood, so callers have to check for that. Pictures are decoded by
 * stb_image; sounds by a small walk over the RIFF chunks.
 */
#include "content/GeneratedFiles.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "BuildSettings.h"

// The picture reader is compiled in here, private to this file, so the tests need no image
// library of their own.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace content_test {

namespace {

// A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian, as RIFF stores numbers; the caller makes sure that four bytes remain.
uint32_t Read32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

uint16_t Read16(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

}  // namespace

Picture LoadPicture(const std::filesystem::path& path) {
    Picture picture;
    std::vector<uint8_t> bytes = ReadBytes(path);
    if (bytes.empty()) {
        return picture;
    }
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which Picture::At relies on.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()),
                                            &picture.width, &picture.height, &channels, 4);
    if (pixels == nullptr) {
        return picture;
    }
    picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
    stbi_image_free(pixels);
    return picture;
}

Sound LoadSound(const std::filesystem::path& path) {
    Sound sound;
    std::vector<uint8_t> b = ReadBytes(path);
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        return sound;
    }
    size_t at = 12;
    // Each chunk has an eight-byte header: a four-letter tag, then its size.
    while (at + 8 <= b.size()) {
        uint32_t size = Read32(b, at + 4);
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && at + 8 + 16 <= b.size()) {
            if (Read16(b, at + 8) != 1) {
                return sound;  // not PCM
            }
            sound.channels = Read16(b, at + 10);
            sound.sampleRate = static_cast<int>(Read32(b, at + 12));
            sound.bitsPerSample = Read16(b, at + 22);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0 && sound.bitsPerSample == 16) {
            // Clamped to the file, so a size larger than the data reads only what is there.
            size_t end = std::min(b.size(), at + 8 + size);
            for (size_t i = at + 8; i + 1 < end; i += 2) {
                sound.samples.push_back(static_cast<int16_t>(Read16(b, i)));
            }
        }
        // Chunks are padded to even length: a size of 5 advances by 14.
        at += 8 + size + (size & 1);
    }
    return sound;
}

std::filesystem::path Generated(const std::string& relative) {
    return std::filesystem::path(BuildSettings::kGeneratedAssetDir) / relative;
}

}  // namespace content_test
