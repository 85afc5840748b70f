#pragma once

#include "platform/audio/AudioCommandSender.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioRenderer.h"
#include "platform/audio/AudioSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {

class AudioClip;

/// Audio layer: engine, below the app manager and above the mixer and renderer ("engine" here means the
/// audio core of src/platform, not Platform::Engine, which owns it through the Audio service).
///
/// The engine's audio, main-thread side: it creates sources, holds the mixer, pauses all output and reads
/// the audio clock. A backend (the SDL device or the offline mixer) drives Renderer() on its own clock.
///
/// Threading: everything here is main thread only. The renderer is reached through a lock-free command
/// queue and answers through an event queue that Update drains. Every clip handed to the renderer stays
/// referenced here until the renderer reports it no longer reads it, so the audio thread never drops the
/// last reference. The backend must stop calling the renderer before the engine is destroyed.
///
/// If the renderer stops taking commands (a stalled device), actions wait in order on the main thread and
/// a source whose setter could not go has its whole state sent again once there is room, so both sides
/// agree again as soon as the renderer catches up.
class AudioEngine {
public:
    static constexpr int kSampleRate = AudioRenderer::kSampleRate;

    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    /// A new source: no clip, volume 1, pitch 1, no loop, straight to the output. An empty handle (and an
    /// error logged) when all AudioRenderer::kMaxSources are in use.
    AudioSource CreateSource();
    AudioMixer& Mixer() { return mixer_; }

    /// Pauses (fading out) or resumes all output; sources keep their state and resume where they were.
    /// The audio clock keeps running.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused_; }

    /// The audio clock: seconds of output produced so far.
    double DspTime() const;

    /// Once per frame, after the frame's audio calls: hands staged changes to the renderer and takes in
    /// what it reported (plays that ended, clips it released).
    void Update();

    /// For the backend, which calls Render on its audio thread.
    AudioRenderer& Renderer() { return *renderer_; }

    /// How many clips are being kept alive for the renderer.
    std::size_t RetainedClipCount() const { return retained_.size(); }

private:
    friend class AudioSource;

    struct SourceState {
        bool open = false;
        AudioSource* owner = nullptr;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        AudioMixerGroup* group = nullptr;
        std::uint32_t playId = 0;
        bool mainActive = false;
        std::uint32_t epoch = 0;
        int oneShots = 0;
        bool paused = false;
        double startPosition = 0;     // where the next play starts
        double commandedPosition = 0; // the position last sent for the current play
        std::uint64_t positionSequence = 0;
        bool unsent = false; // a setter did not get through: the whole state goes again
    };

    struct RetainedClip {
        std::shared_ptr<const AudioClip> clip;
        int uses = 0;
    };
    /// The entry holding `clip`, or end.
    std::vector<RetainedClip>::iterator FindRetained(const AudioClip* clip);

    /// Sends an action of a source (never lost), after the source's state if a setter of it did not get
    /// through; returns the action's sequence number.
    std::uint64_t SendAction(const AudioCommand& command);
    /// Sends an action that hands `clip` to the renderer, keeping the clip alive for it.
    std::uint64_t SendWithClip(AudioCommand command, const std::shared_ptr<const AudioClip>& clip);
    /// Sends a setter of a source, or if it cannot go now marks the source's state to be sent again.
    void SendSetting(const AudioCommand& command);
    /// The source's settings as commands: volume, pitch, loop, group.
    std::array<AudioCommand, 4> StateCommands(int slot) const;
    /// Hands everything staged to the renderer, with the state of sources whose setters did not get through.
    void Publish();
    void Release(const AudioClip* clip);
    void HandleEvent(const AudioEvent& event);

    std::unique_ptr<AudioRenderer> renderer_;
    AudioCommandSender sender_;
    AudioMixer mixer_;
    std::vector<SourceState> sources_;
    // A flat list: a few dozen clips at most are in flight, and a play must not allocate a map node.
    std::vector<RetainedClip> retained_;
    std::uint32_t nextPlayId_ = 0;
    std::uint32_t nextEpoch_ = 0;
    bool paused_ = false;
};

} // namespace Platform
