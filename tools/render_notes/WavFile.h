#pragma once

#include <filesystem>

namespace Quorvel::Tools {

class Clip;

/// Writes the clip as a mono 16-bit PCM WAV file; throws std::runtime_error when the file cannot be written.
void WriteWavFile(const std::filesystem::path& path, const Clip& clip);

} // namespace Quorvel::Tools
