#pragma once

#include "platform/audio/Audio.h"
#include "platform/audio/AudioEngine.h"
#include "platform/audio/AudioOutput.h"
#include "platform/headless/OfflineAudio.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace TestSupport {

/// An offline output that keeps the left channel of everything mixed, so tests listen to what the app
/// sends out. Frame N's sound is mixed at the end of frame N.
class CapturingAudioOutput final : public Platform::AudioOutput {
public:
    explicit CapturingAudioOutput(Platform::AudioRenderer& renderer) : offline_(renderer) { }

    /// Attaches a new one to the running engine's audio.
    static CapturingAudioOutput& Attach()
    {
        auto& audio = Platform::Audio::Get();
        auto output = std::make_unique<CapturingAudioOutput>(audio.Engine().Renderer());
        auto& attached = *output;
        audio.Attach(std::move(output));
        return attached;
    }

    void EndOfFrame(double frameSeconds) override
    {
        const auto& mixed = offline_.Advance(frameSeconds);
        for (std::size_t i = 0; i < mixed.size(); i += 2) {
            left_.push_back(mixed[i]);
        }
    }

    /// Room for this many seconds of sound, so that capturing them allocates nothing.
    void Reserve(double seconds)
    {
        left_.reserve(left_.size() + static_cast<std::size_t>(seconds * Platform::AudioEngine::kSampleRate));
    }

    const std::vector<float>& Left() const { return left_; }
    std::size_t Size() const { return left_.size(); }
    /// The captured sound from `from` on.
    std::vector<float> Since(std::size_t from) const
    {
        return {left_.begin() + static_cast<std::ptrdiff_t>(std::min(from, left_.size())), left_.end()};
    }

private:
    Platform::OfflineAudio offline_;
    std::vector<float> left_;
};

} // namespace TestSupport
