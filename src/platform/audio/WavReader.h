#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// Decoded WAV content: interleaved float samples in [-1, 1].
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

/// Reads RIFF/WAVE PCM: 16, 24 and 32-bit integer and 32-bit float, mono or stereo (also in the
/// extensible format). Returns false with a readable reason in `error` on anything else.
bool ReadWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error);

/// Reads a WAV file; the reason names the file on failure.
bool ReadWavFile(const std::string& path, WavData& out, std::string& error);

} // namespace Platform
