#pragma once

#include "platform/audio/AudioRamp.h"

#include <cstdint>
#include <limits>

namespace Platform {

class AudioClip;

/// One clip playing in the renderer: where it reads, how fast, how loud, and how it ends. The renderer
/// owns the voices and decides when they start, stop and report; a voice only mixes itself into a bus.
/// Audio thread only; Mix never locks, allocates or logs.
struct AudioVoice {
    enum class Role : std::uint8_t { Main, OneShot, Tail };

    bool active = false;
    Role role = Role::Main;
    bool started = false;
    bool stopping = false; // fading out, then ends
    bool pausing = false;  // fading out, then holds
    bool held = false;     // paused in silence
    bool finished = false; // done; waits for room to report it
    bool loop = false;
    int slot = -1;
    int group = -1;
    std::uint32_t playId = 0;
    std::uint32_t epoch = 0;
    const AudioClip* clip = nullptr;
    double position = 0; // in clip frames
    double rate = 1;     // clip frames per output frame at pitch 1
    std::int64_t startFrame = 0;
    std::int64_t endFrame = std::numeric_limits<std::int64_t>::max();
    float scale = 1;
    AudioRamp gain;
    AudioRamp pitch;
    AudioRamp fade;

    /// Adds frames [from, to) of an interleaved stereo bus; returns where it stopped, earlier if the voice
    /// ended or held.
    int Mix(float* bus, int from, int to);

private:
    /// Frames away from the clip's ends, through the vector loops, up to the end of the first ramp that
    /// runs; returns how many (none at an end of the clip).
    int MixInside(float* bus, int from, int to);
    /// One frame at an end of the clip, where the taps wrap (a loop) or read silence.
    void MixEdgeFrame(float* bus, int frame);
};

} // namespace Platform
