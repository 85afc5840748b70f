/*
 * Builds from_chars-like reading and shortest float printing out of the C library's strtod, strtof
 * and snprintf. Both Read overloads go through ReadWith, which screens out the prefixes strtod
 * treats differently before it converts. Shortest tries rising precision until the text reads back
 * as the same float.
 */
#include "platform/core/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace Platform {

namespace {

// strtod would also take leading space and a '+'; from_chars takes neither.
bool StartsLikeDecimal(std::string_view text)
{
    return !text.empty() && text.front() != '+' && text.front() != ' ' &&
        !(text.front() >= '\t' && text.front() <= '\r');
}

// Where strtod would read hexadecimal, from_chars reads the zero before the 'x'.
bool StartsLikeHexadecimal(std::string_view text)
{
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    return digits.size() > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
}

template <class Number, class Convert>
const char* ReadWith(const char* first, const char* last, Number& value, Convert convert)
{
    const std::string text(first, last); // strtod needs the terminating zero
    if (!StartsLikeDecimal(text)) {
        return nullptr;
    }
    if (StartsLikeHexadecimal(text)) {
        const bool negative = text.front() == '-';
        // For "-0x1F" the value is -0.0 and the returned pointer stands at the 'x', past two
        // characters.
        value = negative ? -Number{0} : Number{0};
        return first + (negative ? 2 : 1);
    }
    errno = 0;
    char* end = nullptr;
    const Number read = convert(text.c_str(), &end);
    // ERANGE alone is no refusal: strtod may set it for a subnormal that is still usable, so only
    // overflow to infinity or underflow to zero fails. value stays untouched then.
    if (end == text.c_str() || (errno == ERANGE && (std::isinf(read) || read == 0))) {
        return nullptr;
    }
    value = read;
    return first + (end - text.c_str());
}

std::string Printed(const char* format, int precision, double value)
{
    char buffer[64];
    // snprintf returns the uncut length, so the text has to fit the buffer; a negative error code
    // becomes an empty string.
    const int length = std::snprintf(buffer, sizeof buffer, format, precision, value);
    return std::string(buffer, static_cast<std::size_t>(std::max(0, length)));
}

} // namespace

const char* DecimalText::Read(const char* first, const char* last, double& value)
{
    return ReadWith(first, last, value, [](const char* text, char** end) { return std::strtod(text, end); });
}

const char* DecimalText::Read(const char* first, const char* last, float& value)
{
    return ReadWith(first, last, value, [](const char* text, char** end) { return std::strtof(text, end); });
}

std::string DecimalText::Shortest(float value)
{
    if (std::isnan(value)) {
        return std::signbit(value) ? "-nan" : "nan";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-inf" : "inf";
    }
    // Nine significant digits are enough to tell any two floats apart.
    for (int precision = 1; precision <= 9; ++precision) {
        std::string text = Printed("%.*e", precision - 1, value);
        if (std::strtof(text.c_str(), nullptr) != value) {
            continue;
        }
        // The same digits written out in full, when that is no longer.
        const int exponent = std::atoi(text.c_str() + text.find('e') + 1);
        // 1500 passes at precision 2 as "1.5e+03", so decimals is 0 and "1500" wins; 1e10 stays
        // "1e+10", as its fixed form takes 11 characters.
        const int decimals = std::max(0, precision - 1 - exponent);
        std::string fixed = Printed("%.*f", decimals, value);
        return fixed.size() <= text.size() ? fixed : text;
    }
    return Printed("%.*g", 9, value);
}

} // namespace Platform
