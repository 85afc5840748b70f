/*
 * Loads a whole RIFF/WAVE file into memory and turns its sample data into floats. ReadWav checks
 * the two header tags, then walks the chunks in file order, recognising them with TagAt and
 * decoding their fields with LittleEndian. The "fmt " chunk must precede "data", because its
 * values select the sample decoding; chunks with other tags are skipped.
 */
#include "WavReader.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

namespace Quorvel::Tools::Testing {

namespace {

// Builds the value from the highest byte down, so bytes 10 27 (hex) give 0x2710, or 10000. It
// checks no bounds; callers must keep at + count within the buffer.
std::uint32_t LittleEndian(const std::vector<unsigned char>& bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) {
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    }
    return value;
}

bool TagAt(const std::vector<unsigned char>& bytes, std::size_t at, std::string_view tag)
{
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag.data(), 4) == 0;
}

} // namespace

std::optional<WavData> ReadWav(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) {
        return std::nullopt;
    }

    WavData wav;
    int format = 0;
    int bits = 0;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::size_t size = LittleEndian(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // A chunk that claims more bytes than remain fails the whole read, which keeps the loops
        // below inside the buffer.
        if (body + size > bytes.size()) {
            return std::nullopt;
        }
        if (TagAt(bytes, at, "fmt ") && size >= 16) {
            format = static_cast<int>(LittleEndian(bytes, body, 2));
            wav.channels = static_cast<int>(LittleEndian(bytes, body + 2, 2));
            wav.sampleRate = static_cast<int>(LittleEndian(bytes, body + 4, 4));
            bits = static_cast<int>(LittleEndian(bytes, body + 14, 2));
        } else if (TagAt(bytes, at, "data")) {
            if (format == 1 && bits == 16) {
                for (std::size_t i = body; i + 2 <= body + size; i += 2) {
                    // The cast to a signed type restores negative samples: 0x8000 becomes -32768
                    // and so -1.0.
                    const auto value = static_cast<std::int16_t>(LittleEndian(bytes, i, 2));
                    wav.samples.push_back(static_cast<float>(value) / 32768.0f);
                }
            } else if (format == 3 && bits == 32) {
                for (std::size_t i = body; i + 4 <= body + size; i += 4) {
                    const std::uint32_t raw = LittleEndian(bytes, i, 4);
                    float value = 0.0f;
                    std::memcpy(&value, &raw, sizeof value);
                    wav.samples.push_back(value);
                }
            } else {
                return std::nullopt;
            }
            haveData = true;
        }
        // A 5-byte body at 20 puts the next chunk at 26.
        at = body + size + (size & 1u); // chunks are padded to even length
    }
    if (!haveData || wav.channels <= 0 || wav.sampleRate <= 0) {
        return std::nullopt;
    }
    return wav;
}

} // namespace Quorvel::Tools::Testing
