/*
 * Turns XML text into a pugixml document and back, and reads or appends single values in it. On
 * the way in, NULs and references to them are first swapped for a marker character, because a C
 * string would end at them; the parse then runs on that copy as UTF-8. On the way out, the printed
 * text passes through the same character filter that serves the strictness check. The value
 * readers build on one another: a child or attribute is found, nil and missing both become none,
 * and white space is trimmed before a number or boolean is matched.
 */
#include "platform/io/XmlHelpers.h"

#include "platform/core/Utf8Text.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <utility>

namespace Platform {

namespace {

// The four characters XML itself counts as white space. Others, such as a vertical tab or a
// no-break space, stay in the text and make a number or boolean malformed.
constexpr std::string_view XmlWhiteSpace = " \t\r\n";

// Gives a view into the caller's text, so it lives only as long as that text. For "  12\n" first
// is 2 and last is 3, which gives substr(2, 2), "12".
std::string_view TrimXmlWhiteSpace(std::string_view text)
{
    const auto first = text.find_first_not_of(XmlWhiteSpace);
    // Text that is empty or all white space has no first character to keep; without this return
    // the length below would be computed from npos.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(XmlWhiteSpace);
    return text.substr(first, last - first + 1);
}

std::string LineAndColumn(std::string_view text, std::ptrdiff_t offset)
{
    const auto end = static_cast<std::size_t>(std::max<std::ptrdiff_t>(0, offset));
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < end && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The prefix that a namespace declaration on the element or one of its ancestors binds to `uri`.
std::optional<std::string> PrefixFor(pugi::xml_node element, std::string_view uri)
{
    constexpr std::string_view declarationPrefix = "xmlns:";
    // Walks from the element outwards, so the nearest declaration is found first. A plain "xmlns"
    // does not count: a default namespace does not apply to attributes, and the result is used to
    // name one.
    for (auto node = element; node; node = node.parent()) {
        for (auto attribute : node.attributes()) {
            std::string_view name = attribute.name();
            if (name.starts_with(declarationPrefix) && attribute.value() == uri) {
                return std::string(name.substr(declarationPrefix.size()));
            }
        }
    }
    return std::nullopt;
}

// "&#0;", "&#x00;" and the like: a reference whose digits are all zero, starting at `at`; its length, or 0.
std::size_t NulReferenceLength(std::string_view text, std::size_t at)
{
    if (!text.substr(at).starts_with("&#")) {
        return 0;
    }
    std::size_t end = at + 2;
    const bool hex = end < text.size() && text[end] == 'x';
    end += hex ? 1 : 0;
    const std::size_t digits = end;
    while (end < text.size() && text[end] == '0') {
        ++end;
    }
    // Needs at least one zero and then the semicolon. "&#x00;" gives 6; "&#10;" and "&#01;" give
    // 0, as another digit comes where a zero or the semicolon must be.
    return end > digits && end < text.size() && text[end] == ';' ? end + 1 - at : 0;
}

// A comment or CDATA section starting at `at`, where a reference is plain text: its length, or 0.
std::size_t PlainTextLength(std::string_view text, std::size_t at)
{
    constexpr std::pair<std::string_view, std::string_view> sections[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}};
    for (const auto& [open, close] : sections) {
        if (text.substr(at).starts_with(open)) {
            const auto end = text.find(close, at + open.size());
            // The search starts behind the opening mark. A section that is never closed takes the
            // rest of the text, so nothing in it is rewritten and the parser sees it as it was.
            return (end == std::string_view::npos ? text.size() : end + close.size()) - at;
        }
    }
    return 0;
}

// Copies the text, replacing each NUL reference with a reference to U+FFFF and each raw NUL
// outside the skipped sections with that character's bytes. With escapes parsed, both end up as
// XmlUnreadableCharacter. Every branch moves on by at least one byte, so the loop ends.
std::string MarkNulReferences(std::string_view text)
{
    constexpr std::string_view marked = "&#xFFFF;";
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Tested first, so that "&#0;" inside a comment or CDATA section stays the literal text it
        // is there.
        if (const auto skipped = PlainTextLength(text, i)) {
            out.append(text.substr(i, skipped));
            i += skipped;
        } else if (const auto length = NulReferenceLength(text, i)) {
            out.append(marked);
            i += length;
        } else if (text[i] == '\0') {
            out.append(XmlUnreadableCharacter);
            ++i;
        } else {
            out.push_back(text[i]);
            ++i;
        }
    }
    return out;
}

// The character ranges of XML 1.0. The cap 0x110000 that ReferenceAt uses lies just past the last
// range, so an oversized reference is refused too.
bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
        (c >= 0x10000 && c <= 0x10FFFF);
}

// The character of well-formed UTF-8 at `at`, and its length.
std::pair<char32_t, std::size_t> CharacterAt(std::string_view text, std::size_t at)
{
    const auto first = static_cast<unsigned char>(text[at]);
    // The lead byte alone decides the length, which is why callers check or repair the UTF-8
    // first. For C3 A9 the length is 2, the mask 0x1F leaves 3, and 3 << 6 joined with 0x29 is
    // U+00E9.
    const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length && at + i < text.size(); ++i) {
        c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    return {c, length};
}

// The value of a digit in base 10 or 16, or -1.
int DigitValue(char c, bool hex)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (hex && c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (hex && c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The length of a character reference ("&#1;", "&#x1F;") at `at` and the character it names (capped
// past U+10FFFF); a length of 0 when there is none there.
std::pair<std::size_t, char32_t> ReferenceAt(std::string_view text, std::size_t at)
{
    if (text.compare(at, 2, "&#") != 0) {
        return {0, 0};
    }
    const bool hex = at + 2 < text.size() && text[at + 2] == 'x';
    const std::size_t digits = at + (hex ? 3 : 2);
    std::size_t i = digits;
    char32_t value = 0;
    for (int digit = 0; i < text.size() && (digit = DigitValue(text[i], hex)) >= 0; ++i) {
        // Capping at every digit keeps a long run of digits from wrapping round to a character
        // that would be allowed.
        value = std::min<char32_t>(value * (hex ? 16 : 10) + static_cast<char32_t>(digit), 0x110000);
    }
    // No digits, no semicolon or the end of the text means this is not a reference, and the caller
    // treats the "&" as an ordinary character.
    if (i == digits || i >= text.size() || text[i] != ';') {
        return {0, 0};
    }
    return {i + 1 - at, value};
}

} // namespace

namespace {

// Every bad UTF-8 sequence and character XML cannot hold as U+FFFD; with `references`, also every
// character reference to one.
std::string Replaced(std::string_view text, bool references)
{
    // Repairing comes first because CharacterAt relies on well-formed UTF-8 to step through the
    // text.
    const std::string valid = Utf8Text::Repaired(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t at = 0; at < valid.size();) {
        if (const auto [length, named] = references ? ReferenceAt(valid, at) : std::pair<std::size_t, char32_t>{};
            length > 0) {
            // A reference to an allowed character is copied as written, not decoded: "&#10;" stays
            // "&#10;", while "&#1;" becomes U+FFFD.
            out.append(IsXmlCharacter(named) ? std::string_view(valid).substr(at, length)
                                             : Utf8Text::ReplacementCharacter);
            at += length;
            continue;
        }
        const auto [c, length] = CharacterAt(valid, at);
        out.append(IsXmlCharacter(c) ? std::string_view(valid).substr(at, length) : Utf8Text::ReplacementCharacter);
        at += length;
    }
    return out;
}

} // namespace

// Validity is checked before the walk, since CharacterAt trusts the lead byte. Empty text passes.
bool HoldsOnlyXmlCharacters(std::string_view text)
{
    if (!Utf8Text::IsValid(text)) {
        return false;
    }
    for (std::size_t at = 0; at < text.size();) {
        const auto [c, length] = CharacterAt(text, at);
        if (!IsXmlCharacter(c)) {
            return false;
        }
        at += length;
    }
    return true;
}

// References are left alone here: in a plain value "&#1;" is just four ordinary characters.
std::string WithOnlyXmlCharacters(std::string_view text) { return Replaced(text, false); }

bool ReadsAsStrictXml(std::string_view document)
{
    // Replaced gives back an identical text only when there was nothing to replace, so a
    // difference reveals a forbidden reference.
    if (!HoldsOnlyXmlCharacters(document) || Replaced(document, true) != document) {
        return false;
    }
    pugi::xml_document parsed;
    return static_cast<bool>(parsed.load_buffer(document.data(), document.size(),
                                                pugi::parse_default | pugi::parse_declaration, pugi::encoding_utf8)) &&
        parsed.document_element();
}

// A U+FFFF that was already in the text matches as well, as it has the same bytes as the marker.
bool HoldsUnreadableCharacter(std::string_view text)
{
    return text.find(XmlUnreadableCharacter) != std::string_view::npos;
}

XmlParseResult ParseXml(std::string_view text, unsigned int options)
{
    XmlParseResult result;
    // Declared outside the branch because `text` may view it until the parser has made its own
    // copy. Texts without "&#" or NUL skip the copy.
    std::string marked;
    if (text.find("&#") != std::string_view::npos || text.find('\0') != std::string_view::npos) {
        marked = MarkNulReferences(text);
        text = marked;
    }
    const std::string_view original = text;
    if (text.starts_with(Utf8Text::ByteOrderMark)) {
        text.remove_prefix(Utf8Text::ByteOrderMark.size());
    }
    // Forcing UTF-8 is what lets a text declared "utf-16" be read: it is held as UTF-8 in memory.
    const auto parsed = result.document.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!parsed) {
        // The parser counted from behind the byte-order mark, so the bytes removed are added back
        // before the position is looked up in `original`.
        const auto offset = parsed.offset + static_cast<std::ptrdiff_t>(original.size() - text.size());
        result.error = std::string(parsed.description()) + " at " + LineAndColumn(original, offset);
        // pugixml keeps what it had read before the error; clearing it makes Root() empty after a
        // failure.
        result.document.reset();
        return result;
    }
    result.ok = true;
    return result;
}

std::string WriteXml(const pugi::xml_document& document, std::string_view declaration)
{
    std::ostringstream out;
    if (!declaration.empty()) {
        out << declaration << '\n';
    }
    for (auto node : document.children()) {
        // Skipped so that the output has no declaration but the one passed in.
        if (node.type() == pugi::node_declaration) {
            continue;
        }
        node.print(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    }
    // pugixml writes what it holds: bytes that are not UTF-8 and references to characters XML cannot
    // hold ("&#1;") would make the whole file unreadable to a strict reader.
    return Replaced(out.str(), true);
}

// Appends without looking for existing declarations, so call it once per element. The "xsi:nil"
// that AppendNilElement writes needs this declaration on the element or an ancestor.
void AddSchemaNamespaces(pugi::xml_node element)
{
    element.append_attribute("xmlns:xsd").set_value(XmlSchemaNamespace.data(), XmlSchemaNamespace.size());
    element.append_attribute("xmlns:xsi")
        .set_value(XmlSchemaInstanceNamespace.data(), XmlSchemaInstanceNamespace.size());
}

pugi::xml_node AppendTextElement(pugi::xml_node parent, std::string_view name, std::string_view text)
{
    // pugixml takes a NUL-terminated name, which a string_view does not promise, hence the
    // temporary string.
    auto element = parent.append_child(std::string(name).c_str());
    if (!text.empty()) {
        element.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
    }
    return element;
}

pugi::xml_node AppendNilElement(pugi::xml_node parent, std::string_view name)
{
    auto element = parent.append_child(std::string(name).c_str());
    element.append_attribute("xsi:nil").set_value("true");
    return element;
}

// Pairs with ElementText: none is written as nil and read back as none, while an empty text is
// written as an empty element and read back as "".
pugi::xml_node AppendOptionalTextElement(pugi::xml_node parent, std::string_view name,
                                         const std::optional<std::string>& text)
{
    return text ? AppendTextElement(parent, name, *text) : AppendNilElement(parent, name);
}

bool IsNil(pugi::xml_node element)
{
    if (!element) {
        return false;
    }
    // "xsi" is read even when undeclared: hand-written records often leave out the declaration.
    auto attribute = element.attribute("xsi:nil");
    // Covers other prefixes: with xmlns:i bound to the instance namespace, i:nil="true" counts. An
    // "xsi:nil" that is present wins, whatever it holds.
    if (const auto prefix = PrefixFor(element, XmlSchemaInstanceNamespace); prefix && !attribute) {
        attribute = element.attribute((*prefix + ":nil").c_str());
    }
    // A missing attribute has the value "", so the element is not nil.
    const auto value = TrimXmlWhiteSpace(attribute.value());
    return value == "true" || value == "1";
}

std::optional<std::string> ElementText(pugi::xml_node element)
{
    if (!element || IsNil(element)) {
        return std::nullopt;
    }
    // An element without text gives "", not none; only a missing or nil element gives none.
    return std::string(element.text().get());
}

std::optional<std::string> ChildText(pugi::xml_node parent, std::string_view name)
{
    return ElementText(parent.child(std::string(name).c_str()));
}

std::optional<int> ChildInt(pugi::xml_node parent, std::string_view name)
{
    const auto text = ChildText(parent, name);
    return text ? ParseXmlInt(*text) : std::nullopt;
}

// None is distinct from false, so a caller can fall back to a default. The match is
// case-sensitive: "True" gives none.
std::optional<bool> ChildBool(pugi::xml_node parent, std::string_view name)
{
    const auto text = ChildText(parent, name);
    if (!text) {
        return std::nullopt;
    }
    const auto value = TrimXmlWhiteSpace(*text);
    if (value == "true" || value == "1") {
        return true;
    }
    if (value == "false" || value == "0") {
        return false;
    }
    return std::nullopt;
}

std::optional<std::string> AttributeText(pugi::xml_node element, std::string_view name)
{
    const auto attribute = element.attribute(std::string(name).c_str());
    if (!attribute) {
        return std::nullopt;
    }
    return std::string(attribute.value());
}

std::optional<int> AttributeInt(pugi::xml_node element, std::string_view name)
{
    const auto text = AttributeText(element, name);
    return text ? ParseXmlInt(*text) : std::nullopt;
}

std::optional<int> ParseXmlInt(std::string_view text)
{
    text = TrimXmlWhiteSpace(text);
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        // from_chars accepts a minus but no plus, so the plus is removed by hand, and "+-5" has to
        // be refused here or it would read as -5.
        if (text.starts_with('-')) {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: " +42 " gives 42, but "12a" stops early and "2147483648" is
    // out of range, and both give none.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace Platform
