#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Platform {

/// A Standard MIDI File of format 1: a first track with the tempo, then one track per voice, each a list
/// of channel messages at times in seconds, kept as ticks of 960 a quarter note at one tempo. Written
/// whole at the end of a take; read back by tests and by whatever imports a take.
class StandardMidiFile {
public:
    static constexpr int kTicksPerQuarter = 960;

    struct Event {
        std::int64_t tick = 0;
        /// One channel message: status byte and its one or two data bytes.
        std::vector<std::uint8_t> message;
    };
    struct Track {
        std::string name;
        std::vector<Event> events;
    };

    explicit StandardMidiFile(double beatsPerMinute = 120);

    /// Adds an empty track and returns its index among the voice tracks (the tempo track not counted).
    int AddTrack(std::string name);
    /// Adds a channel message to a voice track at `seconds` from the start; events of a track are kept
    /// in time order, equal times in the order added.
    void Add(int track, double seconds, std::span<const std::uint8_t> message);

    /// The tempo as the file keeps it (whole microseconds a quarter note).
    double BeatsPerMinute() const { return 60e6 / microsecondsPerQuarter_; }
    const std::vector<Track>& Tracks() const { return tracks_; }
    /// The time of a tick, in seconds.
    double SecondsAt(std::int64_t tick) const;

    /// The file's bytes.
    std::vector<std::uint8_t> Bytes() const;
    /// Writes the file; false with a reason in `error`.
    bool Write(const std::string& path, std::string& error) const;

    /// Reads a file this class writes (format 1, ticks a quarter note, one tempo); nothing, with a
    /// reason in `error`, for bytes it cannot read.
    static std::optional<StandardMidiFile> Parse(std::span<const std::uint8_t> bytes, std::string& error);

private:
    std::int64_t TickAt(double seconds) const;

    // Times convert through the tempo as written, so that ticks read back give the seconds put in.
    std::uint32_t microsecondsPerQuarter_;
    std::vector<Track> tracks_;
};

} // namespace Platform
