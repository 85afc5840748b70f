/*
 * Builds WAV files byte by byte and checks what the reader, the clip loader and the writer make of
 * them. Put and PutTag write the raw fields, FmtChunk and DataChunk form chunks from them, and
 * Riff wraps the chunks into a file image. That image goes to ReadWav directly or through a
 * temporary file to AudioClip::Load. The writer is tested the other way round, by reading its
 * output back.
 */
#include "platform/audio/WavReader.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace WavReaderTest {
namespace {

using namespace Platform;

using Bytes = std::vector<std::uint8_t>;

// Appends the low bytes of the value, least significant first, as RIFF files store numbers: 44100
// in 4 bytes becomes 44 AC 00 00. A size of 3 drops the top byte, which is how 24-bit samples are
// written.
void Put(Bytes& b, std::uint32_t v, int size)
{
    for (int i = 0; i < size; ++i) {
        b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
    }
}
// Copies exactly four characters without a terminator, so shorter names need padding, as in "fmt "
// with its space.
void PutTag(Bytes& b, const char* tag)
{
    for (int i = 0; i < 4; ++i) {
        b.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

// The cases fill this by position, so the order of the fields matters. Tag 1 means integer PCM and
// 3 means float; subTag counts only when extensible is set.
struct Fmt {
    std::uint16_t tag = 1;
    std::uint16_t channels = 1;
    std::uint32_t rate = 44100;
    std::uint16_t bits = 16;
    bool extensible = false;
    std::uint16_t subTag = 1;
};

Bytes FmtChunk(const Fmt& f)
{
    Bytes b;
    PutTag(b, "fmt ");
    // The plain form has 16 bytes of fields. The extensible form adds the 2-byte extension size
    // and the 22 bytes it announces: 2 + 4 + 2 + 14.
    Put(b, f.extensible ? 40 : 16, 4);
    // An extensible header carries this marker in place of the format tag, and the real one
    // follows in subTag.
    Put(b, f.extensible ? 0xFFFE : f.tag, 2);
    Put(b, f.channels, 2);
    Put(b, f.rate, 4);
    // Bytes per frame: two channels of 24 bits give 6, and at 96000 frames a second a byte rate of
    // 576000.
    const std::uint32_t block = f.channels * f.bits / 8u;
    Put(b, f.rate * block, 4);
    Put(b, block, 2);
    Put(b, f.bits, 2);
    if (f.extensible) {
        Put(b, 22, 2);     // extension size
        Put(b, f.bits, 2); // valid bits
        Put(b, 3, 4);      // channel mask
        Put(b, f.subTag, 2);
        const std::uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                           0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        b.insert(b.end(), guidRest, guidRest + 14);
    }
    return b;
}

// A declared size of 0 stands for the payload's real size; any other value is written as given. No
// pad byte is added, so the payload should have an even length.
Bytes DataChunk(const Bytes& payload, std::uint32_t declared = 0)
{
    Bytes b;
    PutTag(b, "data");
    Put(b, declared ? declared : static_cast<std::uint32_t>(payload.size()), 4);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

// The size field counts the WAVE tag and the chunks but not the 8 bytes before them, so the body
// is assembled first. With no chunks it is 4, and the whole file has 12 bytes.
Bytes Riff(const std::vector<Bytes>& chunks)
{
    Bytes body;
    PutTag(body, "WAVE");
    for (const Bytes& c : chunks) {
        body.insert(body.end(), c.begin(), c.end());
    }
    Bytes b;
    PutTag(b, "RIFF");
    Put(b, static_cast<std::uint32_t>(body.size()), 4);
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Encodes samples the way the format stores them.
Bytes Encode(const std::vector<double>& samples, std::uint16_t tag, std::uint16_t bits)
{
    Bytes b;
    for (const double s : samples) {
        if (tag == 3) {
            const auto f = static_cast<float>(s);
            std::uint32_t raw;
            // Copies the float's bit pattern into an integer so that Put can write it byte by
            // byte.
            std::memcpy(&raw, &f, 4);
            Put(b, raw, 4);
        } else {
            const double scale = bits == 16 ? 32768.0 : bits == 24 ? 8388608.0 : 2147483648.0;
            const double limit = scale - 1;
            // Full scale has no positive counterpart in two's complement: at 16 bits -1.0 gives
            // -32768, but 1.0 would give 32768 and is held at 32767. The cast drops the fraction,
            // so 0.1 becomes 3276.
            const auto v = static_cast<std::int64_t>(std::max(-scale, std::min(limit, s * scale)));
            // Narrowing keeps the two's complement bits: -0.5 at 24 bits is -4194304, written as
            // 00 00 C0.
            Put(b, static_cast<std::uint32_t>(v), bits / 8);
        }
    }
    return b;
}

struct FormatCase {
    const char* name;
    Fmt fmt;
};

class WavFormats : public ::testing::TestWithParam<FormatCase> { };

TEST_P(WavFormats, DecodeToTheSameSamples)
{
    const Fmt& fmt = GetParam().fmt;
    const std::uint16_t tag = fmt.extensible ? fmt.subTag : fmt.tag;
    // Six values make whole frames in mono and in stereo. All are exact even at 16 bits, and 1.0
    // is left out because integer formats cannot hold it.
    const std::vector<double> samples = {0.0, 0.5, -0.5, -1.0, 0.25, -0.125};
    // An odd-sized chunk of some other kind (padded to even) must be skipped.
    Bytes junk;
    PutTag(junk, "LIST");
    // The declared size is 3 but 4 bytes follow. A reader that skipped only 3 would look for the
    // next tag one byte early.
    Put(junk, 3, 4);
    junk.insert(junk.end(), {'a', 'b', 'c', 0});
    const Bytes bytes = Riff({FmtChunk(fmt), junk, DataChunk(Encode(samples, tag, fmt.bits))});

    WavData data;
    std::string error;
    ASSERT_TRUE(ReadWav(bytes, data, error)) << error;
    EXPECT_EQ(data.sampleRate, static_cast<int>(fmt.rate));
    EXPECT_EQ(data.channels, fmt.channels);
    ASSERT_EQ(data.samples.size(), samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_NEAR(data.samples[i], samples[i], 1e-6) << "sample " << i;
    }
}

// The names become part of the test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(AllReadable, WavFormats,
                         ::testing::Values(FormatCase{"Pcm16Mono", {1, 1, 44100, 16}},
                                           FormatCase{"Pcm16Stereo", {1, 2, 48000, 16}},
                                           FormatCase{"Pcm24Mono", {1, 1, 44100, 24}},
                                           FormatCase{"Pcm32Stereo", {1, 2, 44100, 32}},
                                           FormatCase{"Float32Stereo", {3, 2, 48000, 32}},
                                           FormatCase{"ExtensiblePcm24Stereo", {1, 2, 96000, 24, true, 1}},
                                           FormatCase{"ExtensibleFloatMono", {3, 1, 22050, 32, true, 3}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    Bytes bytes;
    const char* reason; // nullptr: any reason the library gives
};

// Apart from the empty input, the files are built by the same helpers as the good ones and differ
// in one respect: a changed leading tag, no chunks at all, or a channel count of 3 with one
// complete frame of data.
std::vector<BadCase> BadFiles()
{
    const Bytes someData = Encode({0.1, 0.2}, 1, 16);
    Bytes notRiff = Riff({FmtChunk({}), DataChunk(someData)});
    notRiff[3] = 'X';
    return {
        {"Empty", {}, nullptr},
        {"NotRiff", notRiff, nullptr},
        {"NoFormat", Riff({}), nullptr},
        {"ThreeChannels", Riff({FmtChunk({1, 3, 44100, 16}), DataChunk(Encode({0, 0, 0}, 1, 16))}),
         "unsupported channel count 3"},
    };
}

TEST(WavReader, RefusesBadFilesWithAReason)
{
    for (const BadCase& c : BadFiles()) {
        WavData data;
        std::string error;
        EXPECT_FALSE(ReadWav(c.bytes, data, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        // Where no reason is listed the wording is left open, and the test asks only for some
        // message.
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
        }
    }
}

// The directory name joins the run's random seed to the test's name, which keeps the tests' files
// apart.
class WavFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::temp_directory_path() /
            ("quorvel-wav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(WavFiles, ClipLoadsFromAFileAndIsNamedAfterIt)
{
    const Bytes bytes = Riff({FmtChunk({1, 2, 44100, 16}), DataChunk(Encode({0.5, -0.5, 0.25, -0.25}, 1, 16))});
    const auto path = (dir / "E2.wav").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the clip is loaded.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string error;
    const auto clip = AudioClip::Load(path, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "E2");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 44100);
    // Samples counts frames: four stored values in two channels make 2, while the comparison of
    // Data below covers all 4.
    EXPECT_EQ(clip->Samples(), 2);
    EXPECT_DOUBLE_EQ(clip->Length(), 2.0 / 44100);
    // 16-bit samples arrive exactly as stored.
    EXPECT_EQ(clip->Data()[0], 16384);
    EXPECT_EQ(clip->Data()[1], -16384);
    EXPECT_FLOAT_EQ(clip->Sample(0, 1), -0.5f);
    const auto fromBytes = AudioClip::FromBytes("E2", bytes, error);
    ASSERT_TRUE(fromBytes) << error;
    EXPECT_TRUE(std::equal(clip->Data(), clip->Data() + 4, fromBytes->Data())) << "memory reads as the file does";
}

// The value 0.00002 tells rounding from truncation: times 32768 it is about 0.65, which must
// become 1 and not 0.
TEST_F(WavFiles, DeeperOrFloatFilesBecomeRounded16BitClips)
{
    for (const std::uint16_t bits : {24, 32}) {
        // 32 bits is written as float here and 24 bits as integer PCM, so both routes down to 16
        // bits are covered.
        const std::uint16_t tag = bits == 32 ? 3 : 1;
        const Bytes bytes =
            Riff({FmtChunk({tag, 1, 48000, bits}), DataChunk(Encode({0.5, -1.0, 0.00002, 1.0}, tag, bits))});
        const auto path = (dir / "deep.wav").string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        std::string error;
        const auto clip = AudioClip::Load(path, error);
        ASSERT_TRUE(clip) << error;
        ASSERT_EQ(clip->Samples(), 4);
        SCOPED_TRACE(bits);
        EXPECT_EQ(clip->Data()[0], 16384);
        EXPECT_EQ(clip->Data()[1], -32768);
        EXPECT_EQ(clip->Data()[2], 1);
        EXPECT_EQ(clip->Data()[3], 32767) << "full scale is clamped, not wrapped";
    }
}

TEST_F(WavFiles, MissingOrBrokenFileNamesTheFile)
{
    std::string error;
    const auto missing = (dir / "nothing.wav").string();
    EXPECT_FALSE(AudioClip::Load(missing, error));
    EXPECT_NE(error.find(missing), std::string::npos) << error;
    // This is the operating system's wording, so the loader has to pass the cause on along with
    // the path.
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    const auto broken = (dir / "broken.wav").string();
    std::ofstream(broken) << "hello";
    EXPECT_FALSE(AudioClip::Load(broken, error));
    EXPECT_NE(error.find(broken + ": "), std::string::npos) << error;
}

TEST_F(WavFiles, WriterRoundTripsThroughTheReader)
{
    const std::vector<float> samples = {0.0f, 0.5f, -0.5f, 0.999f, 1.5f, -2.0f, 0.123456f, -0.654321f};
    for (const auto format : {WavSampleFormat::Pcm16, WavSampleFormat::Float32}) {
        const auto path = (dir / "out.wav").string();
        std::string error;
        {
            WavWriter writer;
            ASSERT_TRUE(writer.Open(path, 48000, 2, format, error)) << error;
            // Written in two pieces, as a recording grows.
            ASSERT_TRUE(writer.Write(std::span(samples).first(4)));
            // Each piece holds two whole stereo frames, and the second must follow the first
            // without a gap, giving 4 frames in total.
            ASSERT_TRUE(writer.Write(std::span(samples).subspan(4)));
            EXPECT_EQ(writer.FramesWritten(), 4);
            // The file is closed before it is read back, so that everything written has reached
            // it.
            ASSERT_TRUE(writer.Close());
        }
        WavData data;
        ASSERT_TRUE(ReadWavFile(path, data, error)) << error;
        EXPECT_EQ(data.sampleRate, 48000);
        EXPECT_EQ(data.channels, 2);
        ASSERT_EQ(data.samples.size(), samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Integer output is clamped to full scale instead of wrapping.
            const float expected =
                format == WavSampleFormat::Float32 ? samples[i] : std::clamp(samples[i], -1.0f, 1.0f);
            // Float must return exactly, even 1.5 and -2.0. For 16 bits the allowance is just over
            // one step: 1.5 is clamped to 1.0, and if stored as 32767 / 32768 it is off by
            // 0.0000305, against a limit of 0.00003125.
            EXPECT_NEAR(data.samples[i], expected, format == WavSampleFormat::Float32 ? 0.0 : 1.0 / 32000) << i;
        }
    }
}

// Open must fail when the parent directory does not exist, and the message has to name the path.
TEST_F(WavFiles, WriterReportsAnUnwritablePath)
{
    WavWriter writer;
    std::string error;
    const auto path = (dir / "no-such-dir" / "out.wav").string();
    EXPECT_FALSE(writer.Open(path, 48000, 2, WavSampleFormat::Pcm16, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

// Three samples cannot fill two channels evenly. The other two calls pass no samples at all, so
// the channel count of 6 and the rate of 0 must be refused on their own account.
TEST(AudioClip, RefusesSamplesThatAreNotWholeFrames)
{
    std::string error;
    EXPECT_FALSE(AudioClip::FromSamples("odd", 48000, 2, {0.1f, 0.2f, 0.3f}, &error));
    EXPECT_NE(error.find("whole number of frames"), std::string::npos) << error;
    EXPECT_FALSE(AudioClip::FromSamples("many", 48000, 6, {}, &error));
    EXPECT_FALSE(AudioClip::FromSamples("norate", 0, 1, {}, &error));
}

} // namespace
} // namespace WavReaderTest
