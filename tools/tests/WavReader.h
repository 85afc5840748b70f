#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace Quorvel::Tools::Testing {

struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples; // interleaved, full scale ±1
};

/// Reads a 16-bit PCM or 32-bit float WAV file; none when the file is missing or not such a file.
std::optional<WavData> ReadWav(const std::filesystem::path& path);

} // namespace Quorvel::Tools::Testing
