#pragma once

#include "audio/GuitarNote.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Quorvel::Instrument {

/// Turns the guitar's note changes into MIDI channel messages, one channel per string (the first string on
/// channel 1), so that bending one string bends nothing else: a new note ends the string's note before
/// it, a stop ends it, a bend is a pitch bend of the string's channel within the range that Start
/// announces. A slide to another fret is the new note it sounds.
class NoteMessages {
public:
    /// Covers the farthest pull a finger can give a string, with room.
    static constexpr int BendRangeSemitones = 12;
    static constexpr int StringsCount = 6;

    struct Message {
        double dspTime = 0;
        int string = 0;
        std::vector<std::uint8_t> bytes;
    };

    /// The messages a receiver needs before the first note: every string channel's pitch-bend range, by
    /// registered parameter 0, and its bend at rest.
    static std::vector<Message> Start(double dspTime);
    /// The messages of one change, in the order to send them.
    std::vector<Message> Of(const Guitar::GuitarNote& note);
    /// Notes off for every string still sounding.
    std::vector<Message> AllOff(double dspTime);

private:
    static std::uint8_t Channel(int string) { return static_cast<std::uint8_t>(string & 0x0F); }

    // The note each string's channel holds on, or -1.
    std::array<int, StringsCount> sounding_{-1, -1, -1, -1, -1, -1};
};

} // namespace Quorvel::Instrument
