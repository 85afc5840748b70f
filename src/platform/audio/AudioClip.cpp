#include "platform/audio/AudioClip.h"

#include "platform/audio/WavReader.h"

#include <filesystem>

namespace Platform {

AudioClip::AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<float> interleaved)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(static_cast<std::int64_t>(interleaved.size()) / channels),
      samples_(std::move(interleaved))
{ }

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        std::vector<float> interleaved, std::string* error)
{
    std::string reason;
    if (channels != 1 && channels != 2) {
        reason = "an audio clip has 1 or 2 channels, not " + std::to_string(channels);
    } else if (sampleRate <= 0) {
        reason = "an audio clip needs a positive sample rate, not " + std::to_string(sampleRate);
    } else if (interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        reason = "the sample count " + std::to_string(interleaved.size()) + " is not a whole number of frames";
    }
    if (!reason.empty()) {
        if (error) {
            *error = name + ": " + reason;
        }
        return nullptr;
    }
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, channels, std::move(interleaved));
}

std::shared_ptr<const AudioClip> AudioClip::FromWavBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                         std::string& error)
{
    WavData data;
    if (!ReadWav(bytes, data, error)) {
        error = name + ": " + error;
        return nullptr;
    }
    return FromSamples(std::move(name), data.sampleRate, data.channels, std::move(data.samples), &error);
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error)
{
    WavData data;
    if (!ReadWavFile(path, data, error)) {
        return nullptr;
    }
    return FromSamples(std::filesystem::path(path).stem().string(), data.sampleRate, data.channels,
                       std::move(data.samples), &error);
}

} // namespace Platform
