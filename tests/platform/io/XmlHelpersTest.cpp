/*
 * Tests the helpers around pugixml: parsing a text into a document, reading typed values out of it
 * and writing it back. Several tests build a tree with the append helpers, write it and parse the
 * result, so writer and reader are checked against each other. The rest feed hand-written texts to
 * the parser, with the emphasis on input that is malformed, has nil or missing values, or holds
 * characters XML does not allow.
 */
#include "platform/io/XmlHelpers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace XmlHelpersTest {
namespace {

using namespace Platform;

// A settings-like record as a string-held serializer writes it: declared utf-16, bytes in UTF-8.
const std::string Utf16DeclaredRecord = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
                                        "<Settings xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                        "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
                                        "  <currentLanguage>English</currentLanguage>\n"
                                        "  <values>\n"
                                        "    <string>false</string>\n"
                                        "    <string xsi:nil=\"true\" />\n"
                                        "    <string>F\xC3\xA9 \xE2\x99\xAF</string>\n"
                                        "    <string />\n"
                                        "  </values>\n"
                                        "  <lowMemory>false</lowMemory>\n"
                                        "</Settings>\n";

// Keeps a nil entry (no value) apart from an empty element (an empty string), which a list of
// plain strings could not do.
std::vector<std::optional<std::string>> Values(pugi::xml_node root)
{
    std::vector<std::optional<std::string>> values;
    for (auto entry : root.child("values").children("string")) {
        values.push_back(ElementText(entry));
    }
    return values;
}

TEST(XmlHelpers, ReadsATextDeclaredUtf16ThatIsHeldAsUtf8)
{
    // The declaration names utf-16 but the bytes are UTF-8, so a parser that believed it would
    // misread them. The three bytes EF BB BF are the UTF-8 byte-order mark, which must be skipped
    // and must not change the result.
    for (const std::string& prefix : {std::string(), std::string("\xEF\xBB\xBF")}) {
        SCOPED_TRACE(prefix.empty() ? "without byte-order mark" : "with byte-order mark");
        const auto parsed = ParseXml(prefix + Utf16DeclaredRecord);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        EXPECT_STREQ(parsed.Root().name(), "Settings");
        EXPECT_EQ(ChildText(parsed.Root(), "currentLanguage"), "English");
        EXPECT_EQ(ChildBool(parsed.Root(), "lowMemory"), false);
        // Four entries in document order; the second is nil and the last is an empty element.
        const std::vector<std::optional<std::string>> expected{"false", std::nullopt, "F\xC3\xA9 \xE2\x99\xAF", ""};
        EXPECT_EQ(Values(parsed.Root()), expected);
    }
}

TEST(XmlHelpers, WritesTheDeclaredIndentedFormThatReadsBack)
{
    pugi::xml_document document;
    auto root = document.append_child("Settings");
    AddSchemaNamespaces(root);
    AppendTextElement(root, "currentLanguage", "English");
    auto values = root.append_child("values");
    // With a value this writes an ordinary element; with none, on the next line, it writes one
    // marked xsi:nil="true", for which the namespaces were declared on the root.
    AppendOptionalTextElement(values, "string", std::string("false"));
    AppendOptionalTextElement(values, "string", std::nullopt);
    AppendTextElement(values, "string", "F\xC3\xA9 \xE2\x99\xAF");
    AppendTextElement(values, "string", "");
    AppendTextElement(root, "lowMemory", "false");

    const auto text = WriteXml(document, XmlUtf16Declaration);
    // Compares the full text, so the declaration, the indentation, the order of attributes and the
    // final line break are all fixed.
    EXPECT_EQ(text, Utf16DeclaredRecord);

    const auto parsed = ParseXml(text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    // Writing what was just parsed must give the same bytes, so repeated loading and saving does
    // not change a record.
    EXPECT_EQ(WriteXml(parsed.document, XmlUtf16Declaration), text);
}

TEST(XmlHelpers, WriteLeavesOutADeclarationHeldInTheDocument)
{
    // The extra option makes pugixml keep the declaration as a node in the tree. The writer must
    // skip that node, or the output would carry two declarations.
    const auto parsed = ParseXml("<?xml version=\"1.0\"?><a/>", XmlDefaultParseOptions | pugi::parse_declaration);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(WriteXml(parsed.document, XmlUtf8Declaration), std::string(XmlUtf8Declaration) + "\n<a />\n");
    // An empty declaration argument leaves the line out altogether.
    EXPECT_EQ(WriteXml(parsed.document, ""), "<a />\n");
}

TEST(XmlHelpers, SpecialCharactersRoundTripInTextAndAttributes)
{
    // Holds what could end or open markup too early: both kinds of quote, the end of a CDATA
    // section, a processing instruction and a comment. The line breaks matter in the attribute,
    // where a parser would turn raw ones into spaces.
    const std::string tricky = "a < b && c > d \"quoted\" 'single' ]]> <?pi?> <!-- x -->\nsecond line\n";
    pugi::xml_document document;
    auto root = document.append_child("r");
    root.append_attribute("k").set_value(tricky.c_str());
    AppendTextElement(root, "t", tricky);

    const auto parsed = ParseXml(WriteXml(document));
    ASSERT_TRUE(parsed.ok) << parsed.error;
    EXPECT_EQ(AttributeText(parsed.Root(), "k"), tricky);
    EXPECT_EQ(ChildText(parsed.Root(), "t"), tricky);
}

TEST(XmlHelpers, RejectsBadTextsWithAReasonAndItsLine)
{
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"", "line 1"},
        {"not xml at all", "line 1"},
        {"<a>\n  <b>\n</a>", "line 3"},
        {"<a>\n  <b></b>\n", "line "},
        {"<a x=\"1></a>", "line 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseXml(c.text);
        EXPECT_FALSE(parsed.ok);
        // After a failure the root is a null node, so a caller that goes on reading finds nothing.
        EXPECT_FALSE(parsed.Root());
        EXPECT_NE(parsed.error.find(c.where), std::string::npos) << parsed.error;
    }
}

// pugixml hands out values as C strings, so a NUL inside one would hide the rest of it. The parser
// therefore has to put a visible mark in its place, whether the NUL came as a reference or as a
// raw byte.
TEST(XmlHelpers, ANulCharacterReadsAsTheUnreadableMarkInsteadOfCuttingTheValueShort)
{
    const std::string mark(XmlUnreadableCharacter);
    struct Case {
        std::string text;
        std::string value; // of <a>, or of its attribute k when the element is empty
    };
    // Only a real NUL is replaced. An escaped ampersand before "#0;" is plain text, and references
    // are not resolved in comments or CDATA, so those stay as written. In the last text "&#10;" is
    // a line break, and the "0;" after it must not be taken for part of a reference. The explicit
    // length 10 keeps the raw NUL in its string.
    const Case cases[] = {
        {"<a>1&#0;2</a>", "1" + mark + "2"},
        {"<a>&#x000;&#00;</a>", mark + mark},
        {std::string("<a>1\0"
                     "2</a>",
                     10),
         "1" + mark + "2"},
        {"<a k=\"x&#0;\"/>", "x" + mark},
        {"<a>&amp;#0;</a>", "&#0;"},
        {"<!-- &#0; --><a><![CDATA[&#0;]]></a>", "&#0;"},
        {"<a>&#65;&#10;0;</a>", "A\n0;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseXml(c.text);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        const auto root = parsed.Root();
        // An element without content means that the case keeps its text in the attribute.
        const std::string value = root.first_child() ? root.text().get() : root.attribute("k").value();
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(HoldsUnreadableCharacter(value), c.value.find(mark) != std::string::npos);
    }
}

TEST(XmlHelpers, TypedReadsTakeOnlyWellFormedValues)
{
    struct Case {
        const char* text;
        std::optional<int> asInt;
        std::optional<bool> asBool;
    };
    // A number may have white space around it and one sign, and must fit an int: 2147483647 is
    // read, 2147483648 is not. The smallest int is spelled as -2147483647 - 1 because 2147483648
    // does not fit an int literal. Booleans are 1, 0 or lower-case true and false, so "True" gives
    // no value.
    const Case cases[] = {
        {"42", 42, std::nullopt},
        {"  -7\n", -7, std::nullopt},
        {"+5", 5, std::nullopt},
        {"2147483647", 2147483647, std::nullopt},
        {"-2147483648", -2147483647 - 1, std::nullopt},
        {"2147483648", std::nullopt, std::nullopt},
        {"4.5", std::nullopt, std::nullopt},
        {"+-3", std::nullopt, std::nullopt},
        {"12abc", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
        {"1", 1, true},
        {"0", 0, false},
        {"true", std::nullopt, true},
        {" false ", std::nullopt, false},
        {"True", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        pugi::xml_document document;
        auto root = document.append_child("r");
        AppendTextElement(root, "v", c.text);
        // The same text goes into an attribute as well, so both integer readers must agree.
        root.append_attribute("a").set_value(c.text);
        EXPECT_EQ(ChildInt(root, "v"), c.asInt);
        EXPECT_EQ(AttributeInt(root, "a"), c.asInt);
        EXPECT_EQ(ChildBool(root, "v"), c.asBool);
    }
}

TEST(XmlHelpers, MissingAndNilValuesReadAsNone)
{
    // The prefix i is bound to the schema-instance namespace, while xsi is used without being
    // declared.
    const auto parsed = ParseXml("<r xmlns:i=\"http://www.w3.org/2001/XMLSchema-instance\">"
                                 "<bound i:nil=\"true\">7</bound><other xsi:nil=\"true\"/>"
                                 "<notNil i:nil=\"false\">8</notNil><plain nil=\"true\">9</plain></r>");
    ASSERT_TRUE(parsed.ok) << parsed.error;
    const auto root = parsed.Root();
    EXPECT_EQ(ChildText(root, "missing"), std::nullopt);
    EXPECT_EQ(ChildInt(root, "missing"), std::nullopt);
    EXPECT_EQ(AttributeText(root, "missing"), std::nullopt);
    // The nil attribute counts under whatever prefix is bound to the schema-instance namespace.
    EXPECT_EQ(ChildInt(root, "bound"), std::nullopt);
    // The usual xsi prefix counts even though this document does not bind it.
    EXPECT_EQ(ChildText(root, "other"), std::nullopt);
    // The attribute is present but says false, so the value is read.
    EXPECT_EQ(ChildInt(root, "notNil"), 8);
    // A nil attribute without a prefix is an ordinary attribute and does not hide the 9.
    EXPECT_EQ(ChildInt(root, "plain"), 9);
}

// pugixml writes what it holds, references to characters XML cannot hold included ("&#1;"); what the
// writer hands on has U+FFFD in their place, so a strict reader takes it.
TEST(XmlHelpers, WrittenXmlHoldsOnlyCharactersAStrictReaderTakes)
{
    const std::string bad = "\xEF\xBF\xBD";
    // Each text is paired with the form expected inside the element. EF BF BF is well-formed UTF-8
    // for U+FFFF, which XML forbids, so correct encoding alone is not enough. The literal after
    // \x01 is split because the hex escape would otherwise take in the letter b.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "plain"},
        {"a\x01"
         "b",
         "a" + bad + "b"},
        {"caf\xE9", "caf" + bad},
        {"mark \xEF\xBF\xBF", "mark " + bad},
        {"tab\tand\r\nline", "tab\tand\r\nline"},
        {"&#1; as text", "&amp;#1; as text"},
    };
    for (const auto& [text, written] : cases) {
        SCOPED_TRACE(text);
        pugi::xml_document document;
        AppendTextElement(document.append_child("r"), "v", text);
        const std::string xml = WriteXml(document, XmlUtf8Declaration);
        // Searching for the complete element shows that nothing was dropped or added around the
        // replaced character.
        EXPECT_NE(xml.find("<v>" + written + "</v>"), std::string::npos) << xml;
        EXPECT_TRUE(ReadsAsStrictXml(xml)) << xml;
    }
}

TEST(XmlHelpers, AStrictReadRefusesWhatXmlCannotHold)
{
    // References to é and to a character beyond the 16-bit range are fine, but a reference to a
    // forbidden character is refused just like the raw character. Cut-off markup and text without
    // an element fail as well.
    const std::pair<std::string, bool> cases[] = {
        {"<r>text &#233; &#x1F3B8;</r>", true},
        {"<r>a&#1;b</r>", false},
        {"<r>a&#xFFFE;b</r>", false},
        {"<r>a\x01"
         "b</r>",
         false},
        {"<r>caf\xE9</r>", false},
        {"<r>a\xEF\xBF\xBF</r>", false},
        {"<r>cut", false},
        {"no element", false},
    };
    for (const auto& [text, strict] : cases) {
        EXPECT_EQ(ReadsAsStrictXml(text), strict) << text;
    }
}

} // namespace
} // namespace XmlHelpersTest
