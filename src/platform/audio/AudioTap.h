#pragma once

#include <cstdint>

namespace Platform {

/// Audio layer: renderer. Something that hears the renderer's output as it is made: a take being
/// recorded.
///
/// Threading: Hear runs on the audio thread, right after each buffer is mixed, so it never locks,
/// allocates or logs, and it returns quickly.
class AudioTap {
public:
    virtual ~AudioTap() = default;

    /// Audio thread: `frames` interleaved stereo frames just mixed, the first of them frame
    /// `firstFrame` of the audio clock.
    virtual void Hear(const float* interleaved, int frames, std::int64_t firstFrame) = 0;
};

} // namespace Platform
