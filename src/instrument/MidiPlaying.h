#pragma once

#include "instrument/FretChooser.h"
#include "platform/midi/MidiPorts.h"

#include <array>
#include <span>

namespace Quorvel::Guitar {
class GuitarAudioManager;
}

namespace Quorvel::Instrument {

/// Notes from a MIDI keyboard or controller played on the guitar: each note on the string and fret
/// FretChooser picks (never two on one string), a note off damps its string, a pitch bend bends the
/// strings its channel holds, the sustain pedal (controller 64) keeps notes ringing until it is let go.
class MidiPlaying {
public:
    /// The bend range a controller sends unless told otherwise.
    static constexpr float BendRangeSemitones = 2.0f;

    explicit MidiPlaying(Guitar::Tuning tuning = {}) : chooser_(tuning) { }

    /// One frame's messages, in the order they came; the notes that begin in it are placed together
    /// (FretChooser::ChooseTogether), so that as many sound as six strings allow.
    void Play(std::span<const Platform::MidiPorts::Message> messages, Guitar::GuitarAudioManager& audio);

    /// When `held` sounds three pitch classes or more and a chord button's chord sounds exactly those (in
    /// standard tuning), presses that button as a tap does; true then.
    static bool PressChordOf(const std::array<int, FretChooser::StringsCount>& held);

    /// The MIDI note each string holds (pedal included), or -1.
    const std::array<int, FretChooser::StringsCount>& Held() const { return note_; }

private:
    void Start(int channel, int note, Guitar::FretTouchResult place, Guitar::GuitarAudioManager& audio, bool again);
    void NoteOff(int channel, int note, Guitar::GuitarAudioManager& audio);
    void Release(int string, Guitar::GuitarAudioManager& audio);

    FretChooser chooser_;
    std::array<int, FretChooser::StringsCount> note_{-1, -1, -1, -1, -1, -1};
    std::array<int, FretChooser::StringsCount> channel_{};
    // Let go while the pedal was down: it rings until the pedal comes up.
    std::array<bool, FretChooser::StringsCount> pedalled_{};
    bool pedal_ = false;
};

} // namespace Quorvel::Instrument
