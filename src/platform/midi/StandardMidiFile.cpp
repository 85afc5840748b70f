/*
 * Turns tracks of timed channel messages into the bytes of a format 1 MIDI file and back. Add
 * keeps events in tick order, which Bytes relies on when it writes each one as the gap from the
 * one before. A chunk's body is built in full before it is appended, because its length goes in
 * front of it. Parse runs one cursor over the file and a second over each track chunk, so a wrong
 * length inside a track cannot reach into the next.
 */
#include "platform/midi/StandardMidiFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace Platform {

namespace {

constexpr std::uint8_t MetaEvent = 0xFF;
constexpr std::uint8_t MetaTrackName = 0x03;
constexpr std::uint8_t MetaEndOfTrack = 0x2F;
constexpr std::uint8_t MetaTempo = 0x51;

// Most significant byte first; bits above the requested width are dropped. 500000 in three bytes
// comes out as 07 A1 20.
void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

// A variable-length quantity: seven bits a byte, high bit set on all but the last.
void PutVariable(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    // Five groups of seven bits cover any 32-bit value. They are split off lowest first, so the
    // second loop writes them backwards: 480 is stored as 60 03 and written as 83 60.
    std::uint8_t bytes[5];
    int n = 0;
    do {
        bytes[n++] = static_cast<std::uint8_t>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (n > 0) {
        --n;
        out.push_back(static_cast<std::uint8_t>(bytes[n] | (n > 0 ? 0x80 : 0)));
    }
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body)
{
    out.insert(out.end(), type, type + 4);
    PutBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

// Writes no delta time; the caller puts one in front.
void PutMeta(std::vector<std::uint8_t>& body, std::uint8_t type, std::span<const std::uint8_t> data)
{
    body.push_back(MetaEvent);
    body.push_back(type);
    PutVariable(body, static_cast<std::uint32_t>(data.size()));
    body.insert(body.end(), data.begin(), data.end());
}

// The data bytes a channel message's status asks for.
int DataBytes(std::uint8_t status)
{
    // The low four bits are the channel: 0xC3 gives 0xC, a program change with one data byte, and
    // 0x93 gives two.
    const int kind = status >> 4;
    return kind == 0xC || kind == 0xD ? 1 : 2;
}

// A forward cursor over bytes it does not own. Reading past the end sets a flag that stays set and
// yields zeros or an empty span, so a caller can read several fields and check Failed once.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) { }

    bool Has(std::size_t n) const { return at_ + n <= bytes_.size(); }
    std::uint8_t Byte() { return Has(1) ? bytes_[at_++] : (failed_ = true, 0); }
    std::uint32_t BigEndian(int n)
    {
        std::uint32_t value = 0;
        for (int i = 0; i < n; ++i) {
            value = (value << 8) | Byte();
        }
        return value;
    }
    // Fails when four bytes in a row have the high bit set. 83 60 reads as 3 * 128 + 96 = 480.
    std::uint32_t Variable()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = Byte();
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) {
                return value;
            }
        }
        failed_ = true;
        return 0;
    }
    std::span<const std::uint8_t> Take(std::size_t n)
    {
        if (!Has(n)) {
            failed_ = true;
            // Moving to the end makes AtEnd true, so a loop over events stops.
            at_ = bytes_.size();
            return {};
        }
        const auto part = bytes_.subspan(at_, n);
        at_ += n;
        return part;
    }
    bool Failed() const { return failed_; }
    bool AtEnd() const { return at_ >= bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

} // namespace

// 120 beats a minute gives 500000. A tempo that is not above 0 falls back to 120, which also keeps
// the division from meeting a zero.
StandardMidiFile::StandardMidiFile(double beatsPerMinute)
    : microsecondsPerQuarter_(
          static_cast<std::uint32_t>(std::llround(60e6 / (beatsPerMinute > 0 ? beatsPerMinute : 120))))
{ }

int StandardMidiFile::AddTrack(std::string name)
{
    tracks_.push_back({std::move(name), {}});
    return static_cast<int>(tracks_.size()) - 1;
}

// Rounds to the nearest tick, and times before the start become 0. At 500000 microseconds a
// quarter note, 0.5 seconds is tick 960.
std::int64_t StandardMidiFile::TickAt(double seconds) const
{
    return std::max<std::int64_t>(0, std::llround(seconds * 1e6 / microsecondsPerQuarter_ * kTicksPerQuarter));
}

double StandardMidiFile::SecondsAt(std::int64_t tick) const
{
    return static_cast<double>(tick) / kTicksPerQuarter * microsecondsPerQuarter_ / 1e6;
}

void StandardMidiFile::Add(int track, double seconds, std::span<const std::uint8_t> message)
{
    // An unknown track or an empty message is ignored without a report.
    if (track < 0 || track >= static_cast<int>(tracks_.size()) || message.empty()) {
        return;
    }
    auto& events = tracks_[static_cast<std::size_t>(track)].events;
    Event event{TickAt(seconds), {message.begin(), message.end()}};
    // Finds the first event with a later tick: among 0, 960 and 1920, a new event at 960 goes in
    // just before 1920, behind its equal.
    const auto after = std::upper_bound(events.begin(), events.end(), event.tick,
                                        [](std::int64_t tick, const Event& e) { return tick < e.tick; });
    events.insert(after, std::move(event));
}

std::vector<std::uint8_t> StandardMidiFile::Bytes() const
{
    std::vector<std::uint8_t> out;
    std::vector<std::uint8_t> header;
    PutBigEndian(header, 1, 2); // format 1: tracks played together
    PutBigEndian(header, static_cast<std::uint32_t>(tracks_.size() + 1), 2);
    PutBigEndian(header, kTicksPerQuarter, 2);
    PutChunk(out, "MThd", header);

    std::vector<std::uint8_t> tempo;
    std::vector<std::uint8_t> tempoData;
    PutBigEndian(tempoData, microsecondsPerQuarter_, 3);
    PutVariable(tempo, 0);
    PutMeta(tempo, MetaTempo, tempoData);
    PutVariable(tempo, 0);
    PutMeta(tempo, MetaEndOfTrack, {});
    PutChunk(out, "MTrk", tempo);

    for (const Track& track : tracks_) {
        std::vector<std::uint8_t> body;
        PutVariable(body, 0);
        PutMeta(body, MetaTrackName,
                std::span(reinterpret_cast<const std::uint8_t*>(track.name.data()), track.name.size()));
        // Events hold absolute ticks, the file holds gaps: 0, 480, 960 becomes 0, 480, 480. A list
        // out of order would give a negative gap, which the unsigned cast turns into a huge one.
        std::int64_t last = 0;
        for (const Event& event : track.events) {
            PutVariable(body, static_cast<std::uint32_t>(event.tick - last));
            body.insert(body.end(), event.message.begin(), event.message.end());
            last = event.tick;
        }
        PutVariable(body, 0);
        PutMeta(body, MetaEndOfTrack, {});
        PutChunk(out, "MTrk", body);
    }
    return out;
}

bool StandardMidiFile::Write(const std::string& path, std::string& error) const
{
    const auto bytes = Bytes();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    // One check after close covers a failed open, write or flush, since the stream keeps its error
    // state.
    if (!file) {
        error = path + ": cannot write the file";
        return false;
    }
    return true;
}

std::optional<StandardMidiFile> StandardMidiFile::Parse(std::span<const std::uint8_t> bytes, std::string& error)
{
    Reader in(bytes);
    const auto type = in.Take(4);
    if (in.Failed() || std::string(type.begin(), type.end()) != "MThd" || in.BigEndian(4) != 6) {
        error = "not a Standard MIDI File";
        return std::nullopt;
    }
    in.BigEndian(2); // format
    const std::uint32_t trackCount = in.BigEndian(2);
    const std::uint32_t division = in.BigEndian(2);
    // Ticks are taken over without rescaling. With 480 a quarter note, each event would land at
    // half its time.
    if (division != kTicksPerQuarter) {
        error = "ticks a quarter note other than " + std::to_string(kTicksPerQuarter);
        return std::nullopt;
    }
    StandardMidiFile file;
    for (std::uint32_t t = 0; t < trackCount && !in.Failed(); ++t) {
        const auto chunkType = in.Take(4);
        const std::uint32_t length = in.BigEndian(4);
        Reader track(in.Take(length));
        if (in.Failed() || std::string(chunkType.begin(), chunkType.end()) != "MTrk") {
            error = "a damaged track";
            return std::nullopt;
        }
        Track read;
        std::int64_t tick = 0;
        std::uint8_t running = 0;
        while (!track.AtEnd() && !track.Failed()) {
            tick += track.Variable();
            std::uint8_t status = track.Byte();
            if (status == MetaEvent) {
                const std::uint8_t meta = track.Byte();
                // Kinds not handled below, the end-of-track mark among them, are skipped by their
                // length; the loop ends with the chunk's bytes.
                const auto data = track.Take(track.Variable());
                if (meta == MetaTempo && data.size() == 3) {
                    const std::uint32_t us = (std::uint32_t(data[0]) << 16) | (std::uint32_t(data[1]) << 8) | data[2];
                    // A tempo of 0 is passed over, since TickAt divides by this value.
                    file.microsecondsPerQuarter_ = us > 0 ? us : file.microsecondsPerQuarter_;
                } else if (meta == MetaTrackName) {
                    read.name.assign(data.begin(), data.end());
                }
                continue;
            }
            if (status >= 0xF0) {
                error = "a system message, which takes never hold";
                return std::nullopt;
            }
            Event event{tick, {}};
            if (status < 0x80) {
                // Running status: the byte read is the first data byte.
                if (running == 0) {
                    error = "a data byte without a status";
                    return std::nullopt;
                }
                // After 90 3C 64, the bytes 40 64 mean 90 40 64: the status is repeated, 40 has
                // been read already, and only the second data byte is still to come.
                event.message = {running, status};
                if (DataBytes(running) == 2) {
                    event.message.push_back(track.Byte());
                }
            } else {
                running = status;
                event.message = {status};
                for (int i = 0; i < DataBytes(status); ++i) {
                    event.message.push_back(track.Byte());
                }
            }
            read.events.push_back(std::move(event));
        }
        // A message cut off by the chunk's end was stored with zeros in place of its lost bytes,
        // so the whole result is dropped here.
        if (track.Failed()) {
            error = "a damaged track";
            return std::nullopt;
        }
        // The first track carries only the tempo.
        if (t > 0) {
            file.tracks_.push_back(std::move(read));
        }
    }
    if (in.Failed()) {
        error = "the file ends early";
        return std::nullopt;
    }
    return file;
}

} // namespace Platform
