#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

class AudioClip;
class AudioEngine;
class AudioMixerGroup;

/// The main thread's handle on one source of the engine: a clip, where it plays from, how loud, how fast,
/// to which mixer group, and the play operations. Move-only; destroying it stops the source (with a short
/// fade) and frees its slot. A handle that outlives its engine, or an empty one, does nothing.
///
/// Setters (clip, time, volume, pitch, loop, group) are staged and reach the audio thread together with
/// the next action (any Play, Stop, Pause, UnPause, scheduled time) or with the engine's Update, so a
/// "set volume, then play" lands in one buffer. Actions go at once. State read here (IsPlaying, Time) is
/// the main thread's view: right at once after a call, then updated from the renderer in Update.
class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// Whether the handle refers to a live source.
    bool IsValid() const { return engine_ != nullptr; }

    const std::shared_ptr<const AudioClip>& Clip() const;
    /// Replaces the clip; a source playing the old clip stops.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    /// The play position in seconds. While stopped, where the next play starts.
    double Time() const;
    /// Moves the play position (clamped into the clip); while stopped, sets where the next play starts.
    void SetTime(double seconds);
    float Volume() const;
    /// Linear volume, clamped to 0 ... 1; changes are smoothed over a few milliseconds.
    void SetVolume(float volume);
    float Pitch() const;
    /// Playback-rate factor (1 unchanged, 2 an octave up), clamped to 0 ... 8; smoothed like the volume.
    void SetPitch(float pitch);
    bool Loop() const;
    void SetLoop(bool loop);
    AudioMixerGroup* OutputGroup() const;
    /// The group the source plays into; nullptr sends it straight to the output, bypassing the mixer.
    void SetOutputGroup(AudioMixerGroup* group);

    /// Plays the clip from Time(), restarting it if it plays (the old sound fades out under the new).
    void Play();
    /// Plays `clip` once over whatever the source plays, at the source's volume times `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    /// Plays the clip `delay` seconds after the audio thread receives the request.
    void PlayDelayed(double delay);
    /// Plays the clip when the audio clock (AudioEngine::DspTime) reaches `dspTime`, to the sample.
    void PlayScheduled(double dspTime);
    /// Moves the start of a scheduled play that has not begun.
    void SetScheduledStartTime(double dspTime);
    /// Ends the current play (with a short fade) when the audio clock reaches `dspTime`.
    void SetScheduledEndTime(double dspTime);
    /// Stops the play and every one-shot, fading out within a few milliseconds.
    void Stop();
    void Pause();
    /// Resumes a paused source where it stopped.
    void UnPause();
    /// Playing (or scheduled), and not paused.
    bool IsPlaying() const;

private:
    friend class AudioEngine;
    AudioSource(AudioEngine* engine, int slot) : engine_(engine), slot_(slot) { }
    void Release();
    void StartPlay(bool relative, std::int64_t frame);

    AudioEngine* engine_ = nullptr;
    int slot_ = -1;
};

} // namespace Platform
