/*
 * Hands a clip's float samples to libsndfile in a single call, which converts them to 16-bit
 * integers as it writes.
 */
#include "WavFile.h"

#include "Clip.h"

#include <sndfile.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace Quorvel::Tools {

void WriteWavFile(const std::filesystem::path& path, const Clip& clip)
{
    SF_INFO info{};
    info.samplerate = clip.SampleRate();
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // A null handle skips sf_close; an open one is closed on return and on the throw after a short
    // write.
    const std::unique_ptr<SNDFILE, decltype(&sf_close)> file(sf_open(path.c_str(), SFM_WRITE, &info), &sf_close);
    if (!file) {
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(nullptr));
    }
    // Samples at full scale are clipped rather than wrapped round.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
    // With one channel a frame is one sample, so the sample count serves as the frame count.
    const auto frames = static_cast<sf_count_t>(clip.Samples().size());
    if (sf_writef_float(file.get(), clip.Samples().data(), frames) != frames) {
        throw std::runtime_error("cannot write " + path.string() + ": " + sf_strerror(file.get()));
    }
}

} // namespace Quorvel::Tools
