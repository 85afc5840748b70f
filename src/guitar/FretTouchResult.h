#pragma once

#include <string>

namespace Quorvel::Guitar {

/// One note position on the neck: a string (0 the highest, drawn at the top, to 5 the lowest) and a
/// fret (0 the open string, n the n-th fret; negative in chord data for a string that is not played).
class FretTouchResult {
public:
    int StringIndex = 0;
    int FretIndex = 0;

    /// "stringIndex: <string>, fretIndex: <fret>".
    std::string ToString() const;

    bool operator==(const FretTouchResult&) const = default;
};

} // namespace Quorvel::Guitar
