#include "platform/audio/WavReader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace Platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
        (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct Format {
    std::uint16_t tag = 0;
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;
    int bits = 0;
};

bool ParseFormat(const std::uint8_t* p, std::uint32_t size, Format& format, std::string& error)
{
    if (size < 16) {
        error = "the format chunk is too short";
        return false;
    }
    format.tag = U16(p);
    format.channels = U16(p + 2);
    format.sampleRate = static_cast<int>(U32(p + 4));
    format.blockAlign = U16(p + 12);
    format.bits = U16(p + 14);
    if (format.tag == kFormatExtensible) {
        if (size < 40) {
            error = "the extensible format chunk is too short";
            return false;
        }
        // The sub-format GUID begins with the plain format tag.
        format.tag = U16(p + 24);
    }
    if (format.tag != kFormatPcm && format.tag != kFormatFloat) {
        error = "unsupported sample encoding (format tag " + std::to_string(format.tag) +
            "); only integer PCM and 32-bit float are read";
        return false;
    }
    if (format.tag == kFormatPcm && format.bits != 16 && format.bits != 24 && format.bits != 32) {
        error = "unsupported bit depth " + std::to_string(format.bits) + "; integer PCM must be 16, 24 or 32-bit";
        return false;
    }
    if (format.tag == kFormatFloat && format.bits != 32) {
        error = "unsupported float bit depth " + std::to_string(format.bits) + "; float samples must be 32-bit";
        return false;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = "unsupported channel count " + std::to_string(format.channels) + "; only mono and stereo are read";
        return false;
    }
    if (format.sampleRate <= 0) {
        error = "the sample rate is " + std::to_string(format.sampleRate);
        return false;
    }
    if (format.blockAlign != format.channels * format.bits / 8) {
        error = "the block size " + std::to_string(format.blockAlign) + " does not match " +
            std::to_string(format.channels) + " channels of " + std::to_string(format.bits) + " bits";
        return false;
    }
    return true;
}

float Decode(const std::uint8_t* p, const Format& format)
{
    if (format.tag == kFormatFloat) {
        float value;
        std::memcpy(&value, p, sizeof value);
        // Bad values would poison the whole mix.
        return std::isfinite(value) ? value : 0.0f;
    }
    switch (format.bits) {
    case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    case 24: {
        // The three bytes go to the top of a 32-bit word, which sign-extends them.
        const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) << 8 | static_cast<std::uint32_t>(p[1]) << 16 |
            static_cast<std::uint32_t>(p[2]) << 24;
        return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(raw)) / 2147483648.0);
    }
    default: return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(U32(p))) / 2147483648.0);
    }
}

} // namespace

bool ReadWav(std::span<const std::uint8_t> bytes, WavData& out, std::string& error)
{
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint8_t* chunk = data + at;
        const std::uint32_t chunkSize = U32(chunk + 4);
        const std::size_t body = at + 8;
        const std::size_t available = size - body;
        if (Tag(chunk, "fmt ")) {
            if (chunkSize > available) {
                error = "the format chunk is cut short";
                return false;
            }
            if (!ParseFormat(data + body, chunkSize, format, error)) {
                return false;
            }
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) {
                error = "the data chunk comes before the format chunk";
                return false;
            }
            if (chunkSize > available) {
                error = "the data chunk is cut short (" + std::to_string(available) + " of " +
                    std::to_string(chunkSize) + " bytes)";
                return false;
            }
            const std::size_t frames = chunkSize / static_cast<std::size_t>(format.blockAlign);
            const int bytesPerSample = format.bits / 8;
            out.sampleRate = format.sampleRate;
            out.channels = format.channels;
            out.samples.resize(frames * static_cast<std::size_t>(format.channels));
            const std::uint8_t* p = data + body;
            for (float& sample : out.samples) {
                sample = Decode(p, format);
                p += bytesPerSample;
            }
            return true;
        }
        // Chunks are padded to an even length.
        at = body + chunkSize + (chunkSize & 1u);
    }
    error = haveFormat ? "no data chunk" : "no format chunk";
    return false;
}

bool ReadWavFile(const std::string& path, WavData& out, std::string& error)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot open the file";
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad()) {
        error = path + ": cannot read the file";
        return false;
    }
    if (!ReadWav(bytes, out, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace Platform
