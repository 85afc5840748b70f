#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Platform {

namespace {

void Put16(std::vector<char>& out, std::uint32_t v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::vector<char>& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
void PutTag(std::vector<char>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

} // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::string& path, int sampleRate, int channels, WavSampleFormat format, std::string& error)
{
    Close();
    file_.open(path, std::ios::binary | std::ios::trunc);
    if (!file_) {
        error = path + ": cannot create the file";
        return false;
    }
    path_ = path;
    sampleRate_ = sampleRate;
    channels_ = channels;
    format_ = format;
    frames_ = 0;
    failed_ = false;
    WriteHeader();
    if (!file_) {
        error = path + ": cannot write the file";
        failed_ = true;
        return false;
    }
    return true;
}

void WavWriter::WriteHeader()
{
    const bool isFloat = format_ == WavSampleFormat::Float32;
    const std::uint32_t bytesPerSample = isFloat ? 4 : 2;
    const std::uint32_t blockAlign = bytesPerSample * static_cast<std::uint32_t>(channels_);
    const std::uint64_t dataBytes64 = static_cast<std::uint64_t>(frames_) * blockAlign;
    const auto dataBytes = static_cast<std::uint32_t>(std::min<std::uint64_t>(dataBytes64, 0xFFFFFFF0u));
    // Float files carry the "fact" chunk the format asks for.
    const std::uint32_t factBytes = isFloat ? 12 : 0;

    std::vector<char> header;
    PutTag(header, "RIFF");
    Put32(header, 4 + 24 + factBytes + 8 + dataBytes);
    PutTag(header, "WAVE");
    PutTag(header, "fmt ");
    Put32(header, 16);
    Put16(header, isFloat ? 3 : 1);
    Put16(header, static_cast<std::uint32_t>(channels_));
    Put32(header, static_cast<std::uint32_t>(sampleRate_));
    Put32(header, static_cast<std::uint32_t>(sampleRate_) * blockAlign);
    Put16(header, blockAlign);
    Put16(header, bytesPerSample * 8);
    if (isFloat) {
        PutTag(header, "fact");
        Put32(header, 4);
        Put32(header, static_cast<std::uint32_t>(frames_));
    }
    PutTag(header, "data");
    Put32(header, dataBytes);
    file_.write(header.data(), static_cast<std::streamsize>(header.size()));
}

bool WavWriter::Write(std::span<const float> interleaved)
{
    if (!file_.is_open() || failed_) {
        return false;
    }
    std::vector<char> bytes;
    if (format_ == WavSampleFormat::Float32) {
        bytes.resize(interleaved.size() * 4);
        std::memcpy(bytes.data(), interleaved.data(), bytes.size());
    } else {
        bytes.reserve(interleaved.size() * 2);
        for (const float sample : interleaved) {
            // The reader's scale (1/32768), so levels read back as written; full scale clamps.
            const float finite = std::isfinite(sample) ? std::clamp(sample, -2.0f, 2.0f) : 0.0f;
            const auto value = static_cast<std::int16_t>(std::clamp(std::lround(finite * 32768.0f), -32768L, 32767L));
            Put16(bytes, static_cast<std::uint16_t>(value));
        }
    }
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    frames_ += static_cast<std::int64_t>(interleaved.size()) / channels_;
    if (!file_) {
        failed_ = true;
    }
    return !failed_;
}

bool WavWriter::Close()
{
    if (!file_.is_open()) {
        return !failed_;
    }
    file_.seekp(0);
    WriteHeader();
    file_.close();
    if (!file_) {
        failed_ = true;
    }
    return !failed_;
}

bool WriteWavFile(const std::string& path, int sampleRate, int channels, std::span<const float> interleaved,
                  WavSampleFormat format, std::string& error)
{
    WavWriter writer;
    if (!writer.Open(path, sampleRate, channels, format, error)) {
        return false;
    }
    if (!writer.Write(interleaved) || !writer.Close()) {
        error = path + ": writing the file failed";
        return false;
    }
    return true;
}

} // namespace Platform
