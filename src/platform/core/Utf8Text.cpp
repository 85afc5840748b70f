/*
 * Walks a byte string one UTF-8 sequence at a time, keeping nothing between calls. LeadOf gives,
 * for a first byte, the sequence's length and the range its second byte must lie in;
 * SequenceLength tests a whole sequence against that and returns 0 when it is ill-formed. IsValid,
 * Repaired and Escaped all advance by that result and differ in what they do on 0: IsValid stops,
 * Repaired skips what BadSequenceLength covers, and Escaped goes on by a single byte.
 */
#include "platform/core/Utf8Text.h"

#include <array>

namespace Platform {

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The range the second byte of a sequence must lie in, by its first byte; the rest are 80..BF.
struct Lead {
    std::size_t length;
    unsigned char secondLow;
    unsigned char secondHigh;
};

// Length 0 marks a byte that starts no sequence: a continuation byte, C0 or C1 (overlong forms
// only), or F5 and above. The test for ED has to come before the E1..EF range, which contains it.
Lead LeadOf(unsigned char first)
{
    if (first < 0x80) {
        return {1, 0, 0};
    }
    if (first >= 0xC2 && first <= 0xDF) {
        return {2, 0x80, 0xBF};
    }
    if (first == 0xE0) {
        return {3, 0xA0, 0xBF}; // no overlong forms
    }
    if (first == 0xED) {
        return {3, 0x80, 0x9F}; // no surrogates
    }
    if (first >= 0xE1 && first <= 0xEF) {
        return {3, 0x80, 0xBF};
    }
    if (first == 0xF0) {
        return {4, 0x90, 0xBF};
    }
    if (first >= 0xF1 && first <= 0xF3) {
        return {4, 0x80, 0xBF};
    }
    if (first == 0xF4) {
        return {4, 0x80, 0x8F}; // nothing past U+10FFFF
    }
    return {0, 0, 0};
}

} // namespace

// `at` must lie inside the text, since its byte is read unchecked.
std::size_t Utf8Text::SequenceLength(std::string_view text, std::size_t at)
{
    const auto lead = LeadOf(static_cast<unsigned char>(text[at]));
    // A sequence cut off by the end of the text is ill-formed; testing this first keeps the reads
    // below in bounds.
    if (lead.length <= 1 || at + lead.length > text.size()) {
        return lead.length == 1 ? 1 : 0;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < lead.secondLow || second > lead.secondHigh) {
        return 0;
    }
    for (std::size_t i = 2; i < lead.length; ++i) {
        if (!IsContinuation(static_cast<unsigned char>(text[at + i]))) {
            return 0;
        }
    }
    return lead.length;
}

std::size_t Utf8Text::BadSequenceLength(std::string_view text, std::size_t at)
{
    // The maximal start of a sequence counts once, as most readers count it.
    const auto lead = LeadOf(static_cast<unsigned char>(text[at]));
    if (lead.length < 2 || at + 1 >= text.size()) {
        return 1;
    }
    const auto second = static_cast<unsigned char>(text[at + 1]);
    if (second < lead.secondLow || second > lead.secondHigh) {
        // Only the first byte is covered, so ED A0 80 counts as three bad sequences: ED, then A0
        // and 80 as strays.
        return 1;
    }
    // For E2 82 41 the loop stops at 41 and returns 2: one replacement for E2 82, and the 41 is
    // kept.
    std::size_t length = 2;
    while (length < lead.length && at + length < text.size() &&
           IsContinuation(static_cast<unsigned char>(text[at + length]))) {
        ++length;
    }
    return length;
}

bool Utf8Text::IsValid(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const auto length = SequenceLength(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string Utf8Text::Repaired(std::string_view text)
{
    std::string repaired;
    // A first guess only: one stray byte grows to the three bytes of the replacement.
    repaired.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (const auto length = SequenceLength(text, at); length > 0) {
            repaired.append(text.substr(at, length));
            at += length;
        } else {
            repaired.append(ReplacementCharacter);
            at += BadSequenceLength(text, at);
        }
    }
    return repaired;
}

std::string Utf8Text::Escaped(std::string_view text)
{
    constexpr std::array<char, 16> hex{'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    std::string escaped;
    // The unsigned parameter keeps both indexes within 0..15; 0x1B is written as \x1B.
    auto byte = [&](unsigned char value) {
        escaped += "\\x";
        escaped += hex[value >> 4];
        escaped += hex[value & 0xF];
    };
    for (std::size_t at = 0; at < text.size();) {
        const auto value = static_cast<unsigned char>(text[at]);
        const auto length = SequenceLength(text, at);
        // C1 controls (U+0080..U+009F) steer terminals as much as C0 ones do.
        const bool control = value < 0x20 || value == 0x7F ||
            (length == 2 && value == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0);
        if (length == 0 || (control && length == 1)) {
            byte(value);
            ++at;
        } else if (control) {
            // Here the control is a two-byte C1 character; U+0085 is written as \xC2\x85.
            byte(value);
            byte(static_cast<unsigned char>(text[at + 1]));
            at += 2;
        } else if (value == '\\') {
            // Doubled, so that a backslash in the text cannot be taken for the start of an escape.
            escaped += "\\\\";
            ++at;
        } else {
            escaped.append(text.substr(at, length));
            at += length;
        }
    }
    return escaped;
}

} // namespace Platform
