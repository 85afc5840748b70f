#pragma once

#include <string>

namespace Quorvel::Guitar {

/// Names of MIDI keys.
class Midi {
public:
    /// The key's pitch class ("C", "Ch", ... "B") followed by key / 12 (60 is "C5"); "fail" outside 0 to 127.
    static std::string getKeyType(int note);
};

} // namespace Quorvel::Guitar
