/*
 * Turns note changes into raw MIDI bytes, with a channel for each string. Start gives the set-up,
 * Of translates one change, and AllOff ends what still sounds by passing a Stop for each string
 * through Of. The note held on each channel is remembered in sounding_, so that a note off names
 * the pitch its note on had; one object must therefore see all changes of a stream, in order.
 */
#include "instrument/NoteMessages.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Instrument {

namespace {

constexpr std::uint8_t NoteOff = 0x80;
constexpr std::uint8_t NoteOn = 0x90;
constexpr std::uint8_t ControlChange = 0xB0;
constexpr std::uint8_t PitchBend = 0xE0;
constexpr int PitchBendCentre = 8192;

std::vector<std::uint8_t> Bend(std::uint8_t channel, float semitones)
{
    // Two semitones up give 8192 + 1365 = 9557, sent as 85 (low seven bits) and then 74 (high
    // seven). A full 12 up would reach 16384, one more than 14 bits hold, hence the clamp.
    const int value = std::clamp(
        PitchBendCentre + static_cast<int>(std::lround(semitones / NoteMessages::BendRangeSemitones * PitchBendCentre)),
        0, 16383);
    return {static_cast<std::uint8_t>(PitchBend | channel), static_cast<std::uint8_t>(value & 0x7F),
            static_cast<std::uint8_t>(value >> 7)};
}

} // namespace

std::vector<NoteMessages::Message> NoteMessages::Start(double dspTime)
{
    std::vector<Message> messages;
    for (int s = 0; s < StringsCount; ++s) {
        const auto cc = static_cast<std::uint8_t>(ControlChange | Channel(s));
        // Registered parameter 0 (pitch-bend range) to whole semitones, then the parameter closed again.
        for (const auto& pair : {std::array<std::uint8_t, 2>{101, 0},
                                 {100, 0},
                                 {6, BendRangeSemitones},
                                 {38, 0},
                                 {101, 127},
                                 {100, 127}}) {
            messages.push_back({dspTime, s, {cc, pair[0], pair[1]}});
        }
        messages.push_back({dspTime, s, Bend(Channel(s), 0)});
    }
    return messages;
}

std::vector<NoteMessages::Message> NoteMessages::Of(const Guitar::GuitarNote& note)
{
    std::vector<Message> messages;
    if (note.string < 0 || note.string >= StringsCount) {
        return messages;
    }
    const std::uint8_t channel = Channel(note.string);
    // A reference, so that what off and the cases below set lasts until the next call.
    int& sounding = sounding_[static_cast<std::size_t>(note.string)];
    const auto off = [&] {
        if (sounding >= 0) {
            messages.push_back(
                {note.dspTime,
                 note.string,
                 {static_cast<std::uint8_t>(NoteOff | channel), static_cast<std::uint8_t>(sounding), 0}});
            sounding = -1;
        }
    };
    switch (note.change) {
    case Guitar::GuitarNote::Change::Start: {
        // Ends the old note before the range check: a note MIDI cannot express still silences the
        // string and leaves it at -1.
        off();
        if (note.midiNote < 0 || note.midiNote > 127) {
            break;
        }
        // A new note begins unbent, as the sound engine plays it.
        messages.push_back({note.dspTime, note.string, Bend(channel, 0)});
        // Volume 1.0 becomes 100 and 1.27 or more becomes 127. The floor is 1 because receivers
        // take a note on with velocity 0 as a note off.
        const auto velocity =
            static_cast<std::uint8_t>(std::clamp(static_cast<int>(std::lround(note.volume * 100)), 1, 127));
        messages.push_back(
            {note.dspTime,
             note.string,
             {static_cast<std::uint8_t>(NoteOn | channel), static_cast<std::uint8_t>(note.midiNote), velocity}});
        sounding = note.midiNote;
        break;
    }
    case Guitar::GuitarNote::Change::Stop: off(); break;
    case Guitar::GuitarNote::Change::Bend:
        // With no note held the bend is dropped; the next Start centres the channel anyway.
        if (sounding >= 0) {
            messages.push_back({note.dspTime, note.string, Bend(channel, note.semitones)});
        }
        break;
    }
    return messages;
}

std::vector<NoteMessages::Message> NoteMessages::AllOff(double dspTime)
{
    std::vector<Message> messages;
    for (int s = 0; s < StringsCount; ++s) {
        // Stop reads only the string and the time, so the zeros have no effect. Silent strings add
        // nothing.
        auto more = Of({Guitar::GuitarNote::Change::Stop, s, 0, 0, 0, dspTime});
        messages.insert(messages.end(), more.begin(), more.end());
    }
    return messages;
}

} // namespace Quorvel::Instrument
