#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct sf_private_tag;

namespace Platform {

enum class WavSampleFormat { Pcm16, Float32 };

/// Streams interleaved float samples into a WAV file (through libsndfile). The header's sizes are
/// filled in by Close (or the destructor), so a file being written grows without holding the whole
/// recording in memory.
class WavWriter {
public:
    WavWriter();
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    /// Creates (or truncates) the file; false with a reason in `error` if it cannot be written.
    bool Open(const std::string& path, int sampleRate, int channels, WavSampleFormat format, std::string& error);
    bool IsOpen() const { return file_ != nullptr; }
    /// Appends whole frames; integer output is clamped to full scale. False once a write has failed.
    bool Write(std::span<const float> interleaved);
    /// Writes the header's sizes as they stand, so that the file reads whole up to here should the program
    /// end without closing it.
    bool UpdateHeader();
    /// Finishes the header and closes the file; false if any write failed.
    bool Close();
    std::int64_t FramesWritten() const { return frames_; }

private:
    struct Closer {
        void operator()(sf_private_tag* file) const;
    };

    std::unique_ptr<sf_private_tag, Closer> file_;
    int channels_ = 0;
    WavSampleFormat format_ = WavSampleFormat::Pcm16;
    std::int64_t frames_ = 0;
    bool failed_ = false;
    // Kept between writes, so a recording does not allocate on every buffer.
    std::vector<std::int16_t> pcm_;
};

/// Writes a whole recording at once.
bool WriteWavFile(const std::string& path, int sampleRate, int channels, std::span<const float> interleaved,
                  WavSampleFormat format, std::string& error);

} // namespace Platform
