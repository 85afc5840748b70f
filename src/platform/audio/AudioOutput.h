#pragma once

namespace Platform {

/// Audio layer: device, the bottom one, as the interface every backend fills in.
///
/// Where the engine's mixed sound goes: a sound device, an offline mixer, or nowhere. The audio service
/// owns the one attached output and calls EndOfFrame on the main thread at the end of every frame, after
/// it has handed the frame's changes to the renderer. An output that mixes on the main thread renders the
/// frame's share of sound there; one with its own audio thread has nothing to do then.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    /// Main thread: the frame that just ended lasted `frameSeconds`.
    virtual void EndOfFrame(double frameSeconds) = 0;
    /// Whether the sound is mixed on an audio thread of the output's own (a device), which must never
    /// wait, rather than on the main thread.
    virtual bool MixesOnItsOwnThread() const { return false; }
};

} // namespace Platform
