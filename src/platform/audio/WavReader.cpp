/*
 * Loads sound through libsndfile, from a path or from bytes in memory, into float or 16-bit
 * samples. Each public reader opens a handle and passes it on unchecked to ReadFloats or
 * ReadPcm16, where a failed open, an unsupported shape or a short read becomes a text in `error`
 * and a false return. The output's rate, channels and samples are filled along the way, so after a
 * failure it may be partly written and means nothing.
 */
#include "platform/audio/WavReader.h"

#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace Platform {

namespace {

// unique_ptr calls this only for a non-null handle, so a failed open needs no case of its own.
struct SndfileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using SoundFile = std::unique_ptr<SNDFILE, SndfileCloser>;

// libsndfile reads from memory through these callbacks.
struct MemoryFile {
    // A view, not a copy: the caller's bytes must stay alive until the handle is closed.
    std::span<const std::uint8_t> bytes;
    sf_count_t at = 0;
};

sf_count_t MemoryLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }
sf_count_t MemorySeek(sf_count_t offset, int whence, void* user)
{
    auto& m = *static_cast<MemoryFile*>(user);
    const auto size = static_cast<sf_count_t>(m.bytes.size());
    const sf_count_t base = whence == SEEK_CUR ? m.at : whence == SEEK_END ? size : 0;
    // Keeps `at` within 0..size, which MemoryRead relies on. With 100 bytes, SEEK_END and -30
    // gives 70, while SEEK_END and +10 stops at 100.
    m.at = std::clamp<sf_count_t>(base + offset, 0, size);
    return m.at;
}
sf_count_t MemoryRead(void* out, sf_count_t count, void* user)
{
    auto& m = *static_cast<MemoryFile*>(user);
    // Near the end the read is shortened: at 90 of 100 bytes, a request for 64 copies 10, and the
    // next one returns 0.
    const sf_count_t n = std::clamp<sf_count_t>(static_cast<sf_count_t>(m.bytes.size()) - m.at, 0, count);
    if (n > 0) {
        std::memcpy(out, m.bytes.data() + m.at, static_cast<std::size_t>(n));
    }
    m.at += n;
    return n;
}
// Only fills its slot in SF_VIRTUAL_IO; the handles here are opened with SFM_READ.
sf_count_t MemoryWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemoryTell(void* user) { return static_cast<MemoryFile*>(user)->at; }

// What every reader checks once the file is open; an empty text when it is fine.
std::string CheckShape(const SF_INFO& info)
{
    if (info.channels != 1 && info.channels != 2) {
        return "unsupported channel count " + std::to_string(info.channels) + "; only mono and stereo are read";
    }
    if (info.samplerate <= 0) {
        return "the sample rate is " + std::to_string(info.samplerate);
    }
    return {};
}

// `read` counts in frames but fills samples: 1000 stereo frames need 2000 elements, yet 1000 is
// asked for and compared. `Sample` must be the type that `read` writes.
template <class Sample, class Reader>
bool ReadAll(SNDFILE* file, const SF_INFO& info, std::vector<Sample>& samples, Reader read, std::string& error)
{
    samples.resize(static_cast<std::size_t>(info.frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = read(file, samples.data(), info.frames);
    if (got != info.frames) {
        error =
            "the sound data is cut short (" + std::to_string(got) + " of " + std::to_string(info.frames) + " frames)";
        return false;
    }
    return true;
}

bool ReadFloats(SNDFILE* file, const SF_INFO& info, WavData& out, std::string& error)
{
    if (!file) {
        // With no handle to ask, a null argument fetches the reason for the last failed open.
        error = sf_strerror(nullptr);
        return false;
    }
    // The assignment also clears any text the caller left in `error`.
    if (error = CheckShape(info); !error.empty()) {
        return false;
    }
    out.sampleRate = info.samplerate;
    out.channels = info.channels;
    if (!ReadAll(file, info, out.samples, sf_readf_float, error)) {
        return false;
    }
    // Bad values would poison the whole mix.
    for (float& sample : out.samples) {
        sample = std::isfinite(sample) ? sample : 0.0f;
    }
    return true;
}

bool ReadPcm16(SNDFILE* file, const SF_INFO& info, Pcm16Data& out, std::string& error)
{
    if (!file) {
        error = sf_strerror(nullptr);
        return false;
    }
    if (error = CheckShape(info); !error.empty()) {
        return false;
    }
    out.sampleRate = info.samplerate;
    out.channels = info.channels;
    // Drops the container and byte order bits, so 16-bit WAV and AIFF take the same branch.
    const int encoding = info.format & SF_FORMAT_SUBMASK;
    if (encoding == SF_FORMAT_PCM_16 || encoding == SF_FORMAT_PCM_S8 || encoding == SF_FORMAT_PCM_U8) {
        // Exact: the samples arrive as stored.
        return ReadAll(file, info, out.samples, sf_readf_short, error);
    }
    // Deeper or float encodings are rounded here, so the level is ours and not the library's choice.
    std::vector<float> floats;
    if (!ReadAll(file, info, floats, sf_readf_float, error)) {
        return false;
    }
    out.samples.resize(floats.size());
    std::transform(floats.begin(), floats.end(), out.samples.begin(), AudioClip::ToPcm16);
    return true;
}

} // namespace

bool ReadWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error)
{
    // Declared before `file` so that it is destroyed after it: the handle keeps a pointer to this
    // until it closes.
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    // libsndfile wants `format` zero when opening for reading, and fills in the fields itself.
    SF_INFO info{};
    const SoundFile file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    return ReadFloats(file.get(), info, out, error);
}

bool ReadWavFile(const std::string& path, WavData& out, std::string& error)
{
    SF_INFO info{};
    const SoundFile file(sf_open(path.c_str(), SFM_READ, &info));
    if (!ReadFloats(file.get(), info, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ReadSoundFilePcm16(const std::string& path, Pcm16Data& out, std::string& error)
{
    SF_INFO info{};
    const SoundFile file(sf_open(path.c_str(), SFM_READ, &info));
    if (!ReadPcm16(file.get(), info, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool ReadSoundPcm16(std::span<const std::uint8_t> bytes, Pcm16Data& out, std::string& error)
{
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{MemoryLength, MemorySeek, MemoryRead, MemoryWrite, MemoryTell};
    SF_INFO info{};
    const SoundFile file(sf_open_virtual(&io, SFM_READ, &info, &memory));
    return ReadPcm16(file.get(), info, out, error);
}

} // namespace Platform
