#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

// Small helpers over pugixml for the records that have explicit write and read functions.
// Texts are UTF-8 in memory whatever their declaration says.
namespace Platform {

inline constexpr std::string_view XmlSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view XmlSchemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";

/// The declaration of records that are held as strings (the bytes are UTF-8 all the same).
inline constexpr std::string_view XmlUtf16Declaration = R"(<?xml version="1.0" encoding="utf-16"?>)";
inline constexpr std::string_view XmlUtf8Declaration = R"(<?xml version="1.0" encoding="utf-8"?>)";

/// What a character reference to NUL ("&#0;") reads as. XML cannot hold that character, and a C string
/// would end at it; U+FFFF, which XML cannot hold either, marks the spot so that readers can tell the
/// value is damaged instead of silently cut short.
inline constexpr std::string_view XmlUnreadableCharacter = "\xEF\xBF\xBF";

/// Whether the text is well-formed UTF-8 holding only characters XML 1.0 allows (tab, line ends and
/// everything from U+0020 but surrogates, U+FFFE and U+FFFF).
bool HoldsOnlyXmlCharacters(std::string_view text);
/// The text with every byte sequence that is not UTF-8 and every character XML cannot hold replaced
/// by U+FFFD.
std::string WithOnlyXmlCharacters(std::string_view text);
/// Whether a strict XML reader takes the document as far as its characters go: UTF-8, only characters
/// XML allows, raw or as references, and well-formed to pugixml. For checks of what is written.
bool ReadsAsStrictXml(std::string_view document);

/// Whether the text holds XmlUnreadableCharacter.
bool HoldsUnreadableCharacter(std::string_view text);

/// Parser options used unless a caller asks otherwise: pugixml's defaults, plus keeping the text of an
/// element that holds only white space (a stored value "  " stays "  ").
inline constexpr unsigned int XmlDefaultParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

/// A parsed text: the document, whether it parsed and, if not, why.
struct XmlParseResult {
    pugi::xml_document document;
    bool ok = false;
    /// Empty when ok; otherwise the parser's reason with line and column, e.g.
    /// "Start-end tags mismatch at line 3, column 7".
    std::string error;

    explicit operator bool() const { return ok; }
    /// The document element (empty node when parsing failed).
    pugi::xml_node Root() const { return document.document_element(); }
};

/// Parses a UTF-8 text. The encoding named in its declaration is ignored (a text that says "utf-16" is
/// read as the UTF-8 it is), and a leading byte-order mark is skipped. A text without an element fails.
/// A NUL character, or a reference to one outside comments and CDATA sections, reads as
/// XmlUnreadableCharacter.
XmlParseResult ParseXml(std::string_view text, unsigned int options = XmlDefaultParseOptions);

/// Writes the document indented by two spaces per level, one node a line, after `declaration` (pass an
/// empty view for none). Declaration nodes held in the document itself are left out. What XML cannot
/// hold is written as U+FFFD (WithOnlyXmlCharacters).
std::string WriteXml(const pugi::xml_document& document, std::string_view declaration = XmlUtf16Declaration);

/// Adds the XML Schema and XML Schema instance namespace declarations (prefixes "xsd" and "xsi").
void AddSchemaNamespaces(pugi::xml_node element);

/// Appends <name>text</name>; an empty text gives <name />.
pugi::xml_node AppendTextElement(pugi::xml_node parent, std::string_view name, std::string_view text);

/// Appends <name xsi:nil="true" />, the form of an entry that holds no value.
pugi::xml_node AppendNilElement(pugi::xml_node parent, std::string_view name);

/// Appends <name>text</name>, or the nil form when the text is none.
pugi::xml_node AppendOptionalTextElement(pugi::xml_node parent, std::string_view name,
                                         const std::optional<std::string>& text);

/// Whether the element is marked nil: an attribute "xsi:nil", or "nil" under a prefix bound to the XML
/// Schema instance namespace, that holds "true" (or "1").
bool IsNil(pugi::xml_node element);

/// The element's text, or none when the element is missing or marked nil.
std::optional<std::string> ElementText(pugi::xml_node element);

/// The text of the first child element called `name`; none when there is none or it is nil.
std::optional<std::string> ChildText(pugi::xml_node parent, std::string_view name);

/// The first child element `name` read as a 32-bit decimal integer (surrounding white space allowed);
/// none when missing, nil, malformed or out of range.
std::optional<int> ChildInt(pugi::xml_node parent, std::string_view name);

/// The first child element `name` read as an XML Schema boolean ("true", "false", "1", "0", surrounding
/// white space allowed); none when missing, nil or anything else.
std::optional<bool> ChildBool(pugi::xml_node parent, std::string_view name);

/// The attribute's text; none when the element has no such attribute.
std::optional<std::string> AttributeText(pugi::xml_node element, std::string_view name);

/// The attribute read as a 32-bit decimal integer; none when missing, malformed or out of range.
std::optional<int> AttributeInt(pugi::xml_node element, std::string_view name);

/// Reads a 32-bit decimal integer with optional sign and surrounding XML white space, nothing else.
std::optional<int> ParseXmlInt(std::string_view text);

} // namespace Platform
