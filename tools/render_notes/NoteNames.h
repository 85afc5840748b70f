#pragma once

#include <string>

namespace Quorvel::Tools {

/// The sound-clip name of a MIDI key: letter, "h" for sharp, octave ("Fh2" for key 42, "E6" for 88).
std::string SoundNameOfMidiKey(int key);

} // namespace Quorvel::Tools
