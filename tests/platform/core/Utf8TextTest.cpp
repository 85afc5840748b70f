/*
 * Runs tables of byte strings through three helpers: IsValid judges whether a text is well-formed
 * UTF-8, Repaired substitutes the bad sequences, and Escaped makes a text printable. Repaired
 * output must itself pass IsValid, and valid text must come back unchanged.
 */
#include "platform/core/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

namespace Utf8TextTest {
namespace {

using Platform::Utf8Text;

TEST(Utf8Text, EachBadSequenceIsReplacedOnceAndValidTextStaysAsItIs)
{
    // The text expected in place of one bad sequence.
    const std::string bad = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        bool valid;
        // The beginning of a character that is cut short counts as one bad sequence, so E2 82
        // gives one replacement. Bytes that cannot form such a beginning are replaced singly: A0
        // may not follow ED, so ED A0 80 gives three.
        std::string repaired;
    };
    const Case cases[] = {
        {"", true, ""},
        {"C;m;1", true, "C;m;1"},
        {"Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x8E\xB8", true, "Gr\xC3\xBC\xC3\x9F \xE2\x82\xAC \xF0\x9F\x8E\xB8"},
        {"caf\xE9", false, "caf" + bad},                    // Latin-1
        {"\xE9t\xE9", false, bad + "t" + bad},              // Latin-1 twice
        {"\xC3", false, bad},                               // cut short
        {"\xE2\x82", false, bad},                           // cut short, one replacement
        {"\xE2\x82x", false, bad + "x"},                    // a sequence broken off
        {"\xC0\xAF", false, bad + bad},                     // overlong
        {"\xED\xA0\x80", false, bad + bad + bad},           // a surrogate
        {"\xF4\x90\x80\x80", false, bad + bad + bad + bad}, // past U+10FFFF
        {"\x80\xBF", false, bad + bad},                     // stray continuation bytes
        {"\xFF\xFE", false, bad + bad},
        {std::string("a\0b", 3), true, std::string("a\0b", 3)}, // NUL is well-formed; XML refuses it elsewhere
    };
    for (const auto& c : cases) {
        // The case is named in escaped form because its raw bytes may not be printable.
        SCOPED_TRACE(Utf8Text::Escaped(c.text));
        EXPECT_EQ(Utf8Text::IsValid(c.text), c.valid);
        EXPECT_EQ(Utf8Text::Repaired(c.text), c.repaired);
        EXPECT_TRUE(Utf8Text::IsValid(Utf8Text::Repaired(c.text)));
    }
}

TEST(Utf8Text, AnEscapedTextHoldsOnlyPrintableCharacters)
{
    // Escapes are written per byte, so the two bytes of a control character give two escapes. A
    // literal backslash is doubled, which keeps it distinct from the start of an escape.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"caf\xE9", "caf\\xE9"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\nend\t\x1B[2J\x7F", "line\\x0Aend\\x09\\x1B[2J\\x7F"},
        {"\xC2\x85", "\\xC2\\x85"}, // a C1 control
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(Utf8Text::Escaped(text), escaped);
    }
}

} // namespace
} // namespace Utf8TextTest
