#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::Guitar {

/// One chord as the definitions file holds it; the fret and finger lists are still their raw texts
/// (six tokens, sixth string first).
class ChordXmlData {
public:
    std::string keynote;
    std::string name;
    std::string fretPositions;
    std::int32_t derivation = 1;
    std::string fingersPositions;
};

} // namespace Quorvel::Guitar
