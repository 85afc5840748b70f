/*
 * Checks the XML form of the stored chord list in both directions. The first test serializes
 * hand-built data, compares the text character by character with the expected document, and parses
 * that same text back to the same values. The second feeds the reader documents the writer would
 * not produce: other element order, no line breaks, nil and empty entries, an unknown element and
 * a bare root. Together they keep the written form fixed while the reader stays tolerant.
 */
#include "chords/UserChordsData.h"

#include "app/SerializationExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UserChordsDataTest {
namespace {

using Quorvel::Guitar::UserChordsData;
using Quorvel::Utils::SerializationExtensions;

// The comparison is exact, so the line breaks and the order of the namespace attributes matter as
// much as the names.
constexpr const char* Head = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
                             "<UserChordsData xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                             "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";

UserChordsData Data(std::optional<std::string> active, std::vector<std::string> ids)
{
    UserChordsData data;
    data.activeChordId = std::move(active);
    data.chordsIdsList = std::move(ids);
    return data;
}

TEST(UserChordsData, WritesTheSerializerFormAndReadsItBack)
{
    struct Case {
        const char* name;
        UserChordsData data;
        std::string body;
    };
    // A missing active chord leaves its element out altogether, while an empty list is still
    // written, as a self-closing element. In text only the angle brackets and the ampersand are
    // escaped; quotes stay as they are.
    const Case cases[] = {
        {"with an active chord", Data("C;;1", {"G;7;1", "C;;1", "F#;m7b5;1"}),
         "  <activeChordId>C;;1</activeChordId>\n"
         "  <chordsIdsList>\n"
         "    <string>G;7;1</string>\n"
         "    <string>C;;1</string>\n"
         "    <string>F#;m7b5;1</string>\n"
         "  </chordsIdsList>\n"},
        {"without an active chord", Data(std::nullopt, {"A;m;1"}),
         "  <chordsIdsList>\n"
         "    <string>A;m;1</string>\n"
         "  </chordsIdsList>\n"},
        {"with an empty list", Data(std::nullopt, {}), "  <chordsIdsList />\n"},
        {"with texts that need escaping", Data("A<&>;\"m\";1", {"A<&>;\"m\";1"}),
         "  <activeChordId>A&lt;&amp;&gt;;\"m\";1</activeChordId>\n"
         "  <chordsIdsList>\n"
         "    <string>A&lt;&amp;&gt;;\"m\";1</string>\n"
         "  </chordsIdsList>\n"},
    };
    for (const Case& c : cases) {
        const std::string text = SerializationExtensions::XmlSerialize(c.data);
        EXPECT_EQ(text, Head + c.body + "</UserChordsData>\n") << c.name;

        const auto back = SerializationExtensions::XmlDeserializeFromString<UserChordsData>(text);
        EXPECT_EQ(back.activeChordId, c.data.activeChordId) << c.name;
        EXPECT_EQ(back.chordsIdsList, c.data.chordsIdsList) << c.name;
    }
}

TEST(UserChordsData, ReadsWhatAnotherWriterMightProduce)
{
    // The active chord follows the list here, and the unknown element after it must be skipped
    // without disturbing either value.
    const auto data = SerializationExtensions::XmlDeserializeFromString<UserChordsData>(
        "<?xml version=\"1.0\" encoding=\"utf-16\"?>"
        "<UserChordsData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<chordsIdsList><string>E;7;1</string><string xsi:nil=\"true\" /><string /><string>D;m;1</string>"
        "</chordsIdsList><activeChordId>D;m;1</activeChordId><unknown>1</unknown></UserChordsData>");

    EXPECT_EQ(data.activeChordId, "D;m;1");
    // The nil entry names nothing; the empty one names a chord no library holds and is dropped later.
    EXPECT_EQ(data.chordsIdsList, (std::vector<std::string>{"E;7;1", "", "D;m;1"}));

    const auto bare = SerializationExtensions::XmlDeserializeFromString<UserChordsData>("<UserChordsData />");
    EXPECT_FALSE(bare.activeChordId.has_value());
    EXPECT_TRUE(bare.chordsIdsList.empty());

    // A nil active chord must read as no value, not as an empty id.
    const auto nilActive = SerializationExtensions::XmlDeserializeFromString<UserChordsData>(
        "<UserChordsData xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
        "<activeChordId xsi:nil=\"true\" /><chordsIdsList /></UserChordsData>");
    EXPECT_FALSE(nilActive.activeChordId.has_value());
}

} // namespace
} // namespace UserChordsDataTest
