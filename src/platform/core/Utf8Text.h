#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Platform {

/// Checks on byte strings that should hold UTF-8: whether they do, a repaired copy for storing, and a
/// printable copy for quoting outside input in a message.
class Utf8Text {
public:
    /// What each bad sequence becomes in Repaired: U+FFFD REPLACEMENT CHARACTER.
    static constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";
    /// The bytes some editors put before a UTF-8 text; readers skip them.
    static constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

    /// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates, nothing past U+10FFFF).
    static bool IsValid(std::string_view text);
    /// The text with each ill-formed sequence (the longest start of a sequence that is not one, or a
    /// single stray byte) replaced by ReplacementCharacter; valid text comes back unchanged.
    static std::string Repaired(std::string_view text);
    /// The text as a message may quote it: control characters (C0, DEL, C1) and bytes that are not
    /// UTF-8 as \xNN, a backslash as \\; other characters as they are.
    static std::string Escaped(std::string_view text);

private:
    // The length of the well-formed sequence that starts at `at`, or 0 when none does.
    static std::size_t SequenceLength(std::string_view text, std::size_t at);
    // How many bytes from `at` a bad sequence covers (at least 1): a start byte and the continuation
    // bytes that could still have followed it.
    static std::size_t BadSequenceLength(std::string_view text, std::size_t at);
};

} // namespace Platform
