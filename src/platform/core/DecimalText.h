#pragma once

#include <string>

namespace Platform {

/// Decimal text of floating-point numbers, the way std::from_chars and std::to_chars give it, for the
/// standard libraries that have those only for integers (libc++ 13, the browser build's).
class DecimalText {
public:
    /// Reads a number from the start of [first, last): no leading space or '+', no hexadecimal. The end
    /// of what was read, or nullptr when no number starts there or it is out of range.
    static const char* Read(const char* first, const char* last, double& value);
    static const char* Read(const char* first, const char* last, float& value);
    /// The shortest text that reads back as `value`; fixed or scientific, whichever is shorter.
    static std::string Shortest(float value);
};

} // namespace Platform
