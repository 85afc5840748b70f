#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// A sound as 16-bit PCM, mono or stereo (interleaved), at its own sample rate; the mixer reads the
/// samples as they are (full scale is 32768). Clips are immutable and shared as
/// std::shared_ptr<const AudioClip>; the audio engine keeps every clip it hands to the audio thread alive
/// until that thread is done with it, so a clip is never freed there.
class AudioClip {
public:
    /// A clip over `interleaved` 16-bit samples; nullptr (and `error` set) if the channel count is not 1
    /// or 2, the rate is not positive or the sample count is not a whole number of frames.
    static std::shared_ptr<const AudioClip> FromPcm16(std::string name, int sampleRate, int channels,
                                                      std::vector<std::int16_t> interleaved,
                                                      std::string* error = nullptr);
    /// As FromPcm16, from float samples in [-1, 1] (rounded to 16 bits, full scale clamped).
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                        const std::vector<float>& interleaved,
                                                        std::string* error = nullptr);
    /// Reads a sound file (WAV, FLAC, ...) in one go; the clip is named after the file's stem. nullptr
    /// and `error` on failure.
    static std::shared_ptr<const AudioClip> Load(const std::string& path, std::string& error);
    /// Reads a sound file held in memory, as Load does.
    static std::shared_ptr<const AudioClip> FromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                      std::string& error);

    // Only the factories above construct clips, so every clip has been checked.
    class Key {
        friend class AudioClip;
        explicit Key() = default;
    };
    AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<std::int16_t> interleaved);

    /// The level of one sample step: a sample s sounds as s * kSampleScale.
    static constexpr float kSampleScale = 1.0f / 32768.0f;
    /// A level in [-1, 1] as a 16-bit sample: x 32768, rounded, full scale clamped, non-finite as 0.
    static std::int16_t ToPcm16(float level);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    /// Frames per channel.
    std::int64_t Samples() const { return frames_; }
    /// Seconds.
    double Length() const { return static_cast<double>(frames_) / sampleRate_; }
    /// Interleaved 16-bit samples, Samples() * Channels() of them.
    const std::int16_t* Data() const { return samples_.data(); }
    /// One sample as a level in [-1, 1).
    float Sample(std::int64_t frame, int channel) const
    {
        return static_cast<float>(samples_[static_cast<std::size_t>(frame * channels_ + channel)]) * kSampleScale;
    }
    /// The sample memory in bytes.
    std::size_t Bytes() const { return samples_.size() * sizeof(std::int16_t); }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::int64_t frames_;
    std::vector<std::int16_t> samples_;
};

} // namespace Platform
