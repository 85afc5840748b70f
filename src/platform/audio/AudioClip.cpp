/*
 * Builds immutable shared clips from 16-bit samples, float samples, sound files or file bytes in
 * memory. The factories all end in FromPcm16, which checks the format and is the only one to
 * construct a clip, so its rules hold for the others too. Failure gives nullptr and a message.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Platform {

// Divides by the channel count, so it relies on the check in FromPcm16: 6 samples in 2 channels
// make 3 frames. frames_ is declared before samples_, so the size is read before the vector is
// moved away.
AudioClip::AudioClip(Key, std::string name, int sampleRate, int channels, std::vector<std::int16_t> interleaved)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      frames_(static_cast<std::int64_t>(interleaved.size()) / channels),
      samples_(std::move(interleaved))
{ }

std::int16_t AudioClip::ToPcm16(float level)
{
    // A NaN would pass through the clamp, and lround has no defined result for it.
    const float finite = std::isfinite(level) ? std::clamp(level, -1.0f, 1.0f) : 0.0f;
    // The positive side is one step shorter: 1.0 gives 32768 and is cut to 32767, while -1.0 fits
    // as -32768.
    return static_cast<std::int16_t>(std::clamp(std::lround(finite * 32768.0f), -32768L, 32767L));
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, int sampleRate, int channels,
                                                      std::vector<std::int16_t> interleaved, std::string* error)
{
    std::string reason;
    // Channels are checked first because the remainder below would divide by zero. An empty vector
    // passes and gives a clip of 0 frames.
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

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                        const std::vector<float>& interleaved, std::string* error)
{
    std::vector<std::int16_t> pcm(interleaved.size());
    std::transform(interleaved.begin(), interleaved.end(), pcm.begin(), ToPcm16);
    return FromPcm16(std::move(name), sampleRate, channels, std::move(pcm), error);
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path, std::string& error)
{
    Pcm16Data data;
    if (!ReadSoundFilePcm16(path, data, error)) {
        return nullptr;
    }
    return FromPcm16(std::filesystem::path(path).stem().string(), data.sampleRate, data.channels,
                     std::move(data.samples), &error);
}

std::shared_ptr<const AudioClip> AudioClip::FromBytes(std::string name, std::span<const std::uint8_t> bytes,
                                                      std::string& error)
{
    Pcm16Data data;
    if (!ReadSoundPcm16(bytes, data, error)) {
        // The reader sees only bytes, so the name is added here; FromPcm16 adds it to its own
        // errors.
        error = name + ": " + error;
        return nullptr;
    }
    return FromPcm16(std::move(name), data.sampleRate, data.channels, std::move(data.samples), &error);
}

} // namespace Platform
