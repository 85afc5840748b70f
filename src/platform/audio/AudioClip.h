#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// A sound as float PCM, mono or stereo (interleaved), at its own sample rate. Clips are immutable and
/// shared as std::shared_ptr<const AudioClip>; the audio engine keeps every clip it hands to the audio
/// thread alive until that thread is done with it, so a clip is never freed there.
class AudioClip {
public:
    /// A clip over `interleaved` samples; nullptr (and `error` set) if the channel count is not 1 or 2,
    /// the rate is not positive or the sample count is not a whole number of frames.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> interleaved, std::string* error = nullptr);
    /// Reads a WAV file; the clip is named after the file's stem. nullptr and `error` on failure.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, std::string& error);
    /// Reads WAV bytes already in memory.
    static std::shared_ptr<const AudioClip> FromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                         std::string& error);

    // Only the factories above construct clips, so every clip has been checked.
    class Key {
        friend class AudioClip;
        explicit Key() = default;
    };
    AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<float> interleaved);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    /// Frames per channel.
    std::int64_t Samples() const { return frames_; }
    /// Seconds.
    double Length() const { return static_cast<double>(frames_) / sampleRate_; }
    /// Interleaved samples, Samples() * Channels() of them.
    const float* Data() const { return samples_.data(); }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::int64_t frames_;
    std::vector<float> samples_;
};

} // namespace Platform
