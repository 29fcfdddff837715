#pragma once
// Writing 16-bit PCM WAV files.

#include <filesystem>
#include <vector>

namespace tools {

/// Saves samples (-1 to 1, interleaved when `channels` is 2) as 16-bit PCM, creating folders.
void SaveWav(const std::filesystem::path& path, const std::vector<float>& samples, int channels,
             int sampleRate);

}  // namespace tools
