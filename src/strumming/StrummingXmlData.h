#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Quorvel::Guitar {

/// One pattern as the definitions file holds it: each note event is still its raw text
/// ("measure beat tick length unused string").
class StrummingXmlData {
public:
    std::int32_t id = 0;
    std::int32_t metrum = 0;
    std::vector<std::string> stringTiming;
};

} // namespace Quorvel::Guitar
