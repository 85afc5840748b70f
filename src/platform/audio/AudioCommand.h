#pragma once

#include <cstdint>

namespace Platform {

class AudioClip;

/// What the main thread asks of the renderer. Plain data copied through the command queue; the clip
/// pointer stays valid because the engine holds the clip until the renderer reports it released.
struct AudioCommand {
    enum class Type : std::uint8_t {
        // Sources (slot = source index).
        OpenSource,  // a source slot comes into use with default parameters
        CloseSource, // the slot's voices fade out; the slot is free again
        SetVolume,   // value
        SetPitch,    // value
        SetLoop,     // flag
        SetGroup,    // group (-1: straight to the output, bypassing the mixer)
        Play,        // clip, playId, seconds = start position; frame = the absolute output frame to
                     // start at, or with flag set a delay in frames from when the renderer sees it
        PlayOneShot, // clip, epoch, value = volume scale
        Seek,        // seconds
        Stop,        // epoch = the source's new epoch
        Pause,
        UnPause,
        SetScheduledStart, // frame
        SetScheduledEnd,   // frame
        // Mixer (group = group index).
        AddGroup,      // parent (-1 for the master), value = initial level in dB
        RampGroup,     // value = target level in dB, frame = ramp length in frames
        OverrideGroup, // value = level in dB
        ClearGroupOverride,
        // Output.
        PauseOutput, // flag
    };

    Type type = Type::OpenSource;
    bool flag = false;
    std::int32_t slot = -1;
    std::int32_t group = -1;
    std::int32_t parent = -1;
    std::uint32_t playId = 0;
    std::uint32_t epoch = 0;
    float value = 0;
    double seconds = 0;
    std::int64_t frame = 0;
    const AudioClip* clip = nullptr;
    std::uint64_t sequence = 0;
};

/// What the renderer reports back to the main thread.
struct AudioEvent {
    enum class Type : std::uint8_t {
        VoiceEnded,   // the source's main play (playId) has ended by itself
        OneShotEnded, // one one-shot of the source, started in `epoch`, has ended
        ClipRetained, // the renderer made one more voice read the clip (one use more)
        ClipReleased, // one voice no longer reads the clip (one use less)
    };
    Type type = Type::VoiceEnded;
    std::int32_t slot = -1;
    std::uint32_t playId = 0;
    std::uint32_t epoch = 0;
    const AudioClip* clip = nullptr;
};

} // namespace Platform
