/*
 * Streams float frames into a WAV file through a libsndfile handle held by a unique_ptr. Open sets
 * the format and clears the counters, Write converts and appends, and Close finishes the file. A
 * short write sets failed_, which then blocks Write and UpdateHeader and makes Close report false
 * until another file is opened.
 */
#include "platform/audio/WavWriter.h"

#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>

namespace Platform {

void WavWriter::Closer::operator()(sf_private_tag* file) const { sf_close(file); }

WavWriter::WavWriter() = default;

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, WavSampleFormat format, std::string& error)
{
    Close();
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (format == WavSampleFormat::Float32 ? SF_FORMAT_FLOAT : SF_FORMAT_PCM_16);
    file_.reset(sf_open(path.c_str(), SFM_WRITE, &info));
    if (!file_) {
        error = path + ": cannot create the file (" + sf_strerror(nullptr) + ")";
        return false;
    }
    channels_ = channels;
    format_ = format;
    frames_ = 0;
    failed_ = false;
    return true;
}

bool WavWriter::Write(std::span<const float> interleaved)
{
    if (!file_ || failed_) {
        return false;
    }
    // A frame is one sample per channel, so a trailing partial frame is not written: 5 stereo
    // samples give 2 frames.
    const auto frames = static_cast<sf_count_t>(interleaved.size()) / channels_;
    sf_count_t written = 0;
    if (format_ == WavSampleFormat::Float32) {
        written = sf_writef_float(file_.get(), interleaved.data(), frames);
    } else {
        // Rounded here at the reader's scale (1/32768), so levels read back as written.
        pcm_.resize(interleaved.size());
        std::transform(interleaved.begin(), interleaved.end(), pcm_.begin(), AudioClip::ToPcm16);
        written = sf_writef_short(file_.get(), pcm_.data(), frames);
    }
    frames_ += written;
    failed_ = written != frames;
    return !failed_;
}

bool WavWriter::UpdateHeader()
{
    if (!file_ || failed_) {
        return false;
    }
    sf_command(file_.get(), SFC_UPDATE_HEADER_NOW, nullptr, 0);
    return true;
}

bool WavWriter::Close()
{
    if (!file_) {
        return !failed_;
    }
    // release() empties file_ first, so the deleter cannot close the handle a second time and a
    // repeated Close just returns the stored outcome.
    const int result = sf_close(file_.release());
    failed_ = failed_ || result != 0;
    return !failed_;
}

bool WriteWavFile(const std::string& path, int sampleRate, int channels, std::span<const float> interleaved,
                  WavSampleFormat format, std::string& error)
{
    WavWriter writer;
    if (!writer.Open(path, sampleRate, channels, format, error)) {
        return false;
    }
    // Close is called here because the destructor would drop its result; after a failed Write the
    // destructor still closes the file.
    if (!writer.Write(interleaved) || !writer.Close()) {
        error = path + ": writing the file failed";
        return false;
    }
    return true;
}

} // namespace Platform
