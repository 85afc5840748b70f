#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// Decoded sound: interleaved float samples in [-1, 1].
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;
};

/// Decoded sound as 16-bit samples, the form clips keep in memory.
struct Pcm16Data {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

/// Reads a sound file held in memory (WAV and whatever else libsndfile reads), mono or stereo. Returns
/// false with a readable reason in `error` on anything else.
bool ReadWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error);

/// Reads a sound file as floats; the reason names the file on failure.
bool ReadWavFile(const std::string& path, WavData& out, std::string& error);

/// Reads a sound file as 16-bit samples in one bulk read: 16-bit files as they are, others rounded
/// (x 32768, full scale clamped). The reason names the file on failure.
bool ReadSoundFilePcm16(const std::string& path, Pcm16Data& out, std::string& error);
/// The same for a sound file held in memory.
bool ReadSoundPcm16(std::span<const std::uint8_t> bytes, Pcm16Data& out, std::string& error);

} // namespace Platform
