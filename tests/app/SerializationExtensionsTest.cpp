/*
 * Checks how records travel as XML text between objects, PlayerPrefs and the file on disk. A small
 * record type and the app's Settings go through the same templates, which shows that the layer
 * depends on what a record provides and not on one type. Loading reports trouble by returning none
 * and logging, and keeps unreadable text in a separate file; serializing and deserializing
 * directly throw instead. The fixture opens PlayerPrefs on its own data directory, where the tests
 * read the resulting files.
 */
#include "app/SerializationExtensions.h"
#include "app/Settings.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/XmlHelpers.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>

namespace SerializationExtensionsTest {
namespace {

using Platform::LogLevel;
using Quorvel::Utils::SerializationExtensions;
using Quorvel::Utils::XmlSerializationError;

/// A small record of its own, so the layer is seen working for more than the settings.
struct Memo {
    // A record supplies this name along with WriteXml and a static ReadXml. The name becomes the
    // root element, and text with a different root is refused.
    static constexpr std::string_view XmlRootName = "Memo";

    std::string text;
    // Lets a test make WriteXml fail on demand.
    bool refuseToWrite = false;

    void WriteXml(pugi::xml_node root) const
    {
        if (refuseToWrite) {
            throw XmlSerializationError("this memo cannot be written");
        }
        Platform::AppendTextElement(root, "text", text);
    }
    static Memo ReadXml(pugi::xml_node root)
    {
        const auto text = Platform::ChildText(root, "text");
        // A missing element is an error, and this message ends up after "Memo not loaded: " in the
        // warning that loading logs.
        if (!text) {
            throw XmlSerializationError("a memo needs its text");
        }
        return Memo{*text};
    }
};

static std::string ReadFile(const std::filesystem::path& file)
{
    // Binary mode keeps line endings as they are, so the contents can be compared byte for byte
    // with the stored text.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SerializationExtensionsTest : public TestSupport::EngineFixture {
protected:
    SerializationExtensionsTest() { Platform::PlayerPrefs::Get().Open(dataDir.Path()); }

    std::string OnDisk(const std::string& key) const
    {
        // Saves may still be under way, so wait for them first. A separate store then reads the
        // directory afresh, which shows what reached the disk and not what PlayerPrefs holds in
        // memory.
        Platform::PlayerPrefs::WaitForSaves();
        return Platform::KeyValueStore(dataDir.Path()).GetString(key);
    }
};

TEST_F(SerializationExtensionsTest, SavingStoresTheTextAndFlushesItToDisk)
{
    SerializationExtensions::SaveToPlayerPrefs(Memo{"strings: 6"}, "Memo");
    // The text is pinned exactly, including the declaration, both namespaces, the indent and the
    // final line break, so any change of format fails here.
    EXPECT_EQ(OnDisk("Memo"),
              "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
              "<Memo xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
              "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
              "  <text>strings: 6</text>\n"
              "</Memo>\n");
    const auto back = SerializationExtensions::LoadFromPlayerPrefs<Memo>("Memo");
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->text, "strings: 6");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SerializationExtensionsTest, AnEmptyKeyGivesNoneWithTheKeyInTheWarning)
{
    // A key that was never set and one that holds empty text are treated alike: none is returned
    // with a debug line, and no warning is logged.
    Platform::PlayerPrefs::SetString("Blank", "");
    EXPECT_FALSE(SerializationExtensions::LoadFromPlayerPrefs<Memo>("Absent").has_value());
    EXPECT_FALSE(SerializationExtensions::LoadFromPlayerPrefs<Memo>("Blank").has_value());
    EXPECT_EQ(log.Count(LogLevel::Debug, "Absent not loaded From Player Prefs"), 1);
    EXPECT_EQ(log.Count(LogLevel::Debug, "Blank not loaded From Player Prefs"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

// A text that does not read is kept aside in a file named after its key before anything can replace
// it, and the warning says where; a second one under the same key gets the next free name.
TEST_F(SerializationExtensionsTest, TextThatIsNoSuchRecordGivesNoneWithAWarningThatNamesTheRecordAndWhy)
{
    const auto aside = [&](const std::string& name) { return (dataDir.Path() / ("prefs.xml." + name)).string(); };
    SerializationExtensions::SaveToPlayerPrefs(Memo{"hello"}, "Memo");
    const std::string memo = Platform::PlayerPrefs::GetString("Memo");
    // The settings reader sees a record of another type.
    EXPECT_FALSE(SerializationExtensions::LoadFromPlayerPrefs<Quorvel::Guitar::Settings>("Memo").has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Settings not loaded: <Memo> was not expected; the record is <Settings>; its "
                        "stored text was kept as " +
                            aside("Memo.damaged")),
              1);
    EXPECT_EQ(ReadFile(aside("Memo.damaged")), memo);

    // All four rows use the key "Broken", so the files are numbered from the second on: .damaged,
    // .damaged.1 and so forth. The first text has 14 characters, so column 15 lies just past its
    // end. The third is well-formed XML that ReadXml turns down, which is why its warning has no
    // position.
    const std::tuple<std::string, const char*, const char*> unreadable[] = {
        {"not xml at all",
         "Memo not loaded: There is an error in the XML document: No document element found at line 1, column 15",
         "Broken.damaged"},
        {"<Memo><text>cut",
         "Memo not loaded: There is an error in the XML document: Start-end tags mismatch at line 1, column 15",
         "Broken.damaged.1"},
        {"<Memo />", "Memo not loaded: a memo needs its text", "Broken.damaged.2"},
        {"<Memo text&#0;=\"x\" />",
         "Memo not loaded: There is an error in the XML document: Error parsing element attribute at line 1, column 12",
         "Broken.damaged.3"},
    };
    for (const auto& [text, warning, file] : unreadable) {
        SCOPED_TRACE(text);
        // Cleared for each row, so that the total of one warning below counts this row's load
        // alone.
        log.Clear();
        Platform::PlayerPrefs::SetString("Broken", text);
        EXPECT_FALSE(SerializationExtensions::LoadFromPlayerPrefs<Memo>("Broken").has_value());
        EXPECT_EQ(log.Count(LogLevel::Warning, std::string(warning) + "; its stored text was kept as " + aside(file)),
                  1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(ReadFile(aside(file)), text);
    }
    EXPECT_EQ(Platform::PlayerPrefs::GetString("Broken"), "<Memo text&#0;=\"x\" />")
        << "reading never changes what is stored";
}

TEST_F(SerializationExtensionsTest, ARecordThatReadsDespiteANulIsKeptAsideAndRead)
{
    // A NUL in the store file itself, which the store holds marked.
    std::ofstream(dataDir.Path() / "prefs.xml")
        << "<prefs><entry key=\"Memo\">&lt;Memo&gt;&lt;text&gt;a&#0;b&lt;/text&gt;&lt;/Memo&gt;</entry></prefs>";
    // The fixture already opened this directory, so it is opened again to read the file just
    // written. The temporary stream is closed at the end of its statement, so the text is complete
    // by then.
    Platform::PlayerPrefs::Get().Open(dataDir.Path());
    const auto memo = SerializationExtensions::LoadFromPlayerPrefs<Memo>("Memo");
    ASSERT_TRUE(memo.has_value());
    const auto aside = dataDir.Path() / "prefs.xml.Memo.damaged";
    EXPECT_EQ(log.Count(LogLevel::Warning, "Memo holds a NUL character; its stored text was kept as " + aside.string()),
              1);
    // The copy spells the character as the reference &#0; and contains no raw zero byte.
    EXPECT_EQ(ReadFile(aside), "<Memo><text>a&#0;b</text></Memo>");
}

TEST_F(SerializationExtensionsTest, ARecordThatCannotBeWrittenThrowsAndStoresNothing)
{
    SerializationExtensions::SaveToPlayerPrefs(Memo{"kept"}, "Memo");
    // The exception comes before anything is stored, so the earlier memo survives both in
    // PlayerPrefs and on disk.
    EXPECT_THROW(SerializationExtensions::SaveToPlayerPrefs(Memo{"lost", true}, "Memo"), XmlSerializationError);
    EXPECT_EQ(SerializationExtensions::LoadFromPlayerPrefs<Memo>("Memo")->text, "kept");
    EXPECT_NE(OnDisk("Memo").find("kept"), std::string::npos);
}

TEST_F(SerializationExtensionsTest, DeserializingAnotherRecordThrows)
{
    const auto settingsText = SerializationExtensions::XmlSerialize(Quorvel::Guitar::Settings{});
    // Called directly, a wrong root element throws, whereas LoadFromPlayerPrefs turns the same
    // mismatch into none and a warning.
    EXPECT_THROW(SerializationExtensions::XmlDeserializeFromString<Memo>(settingsText), XmlSerializationError);
    // Neither the XML declaration nor the namespaces are needed for reading.
    EXPECT_EQ(SerializationExtensions::XmlDeserializeFromString<Memo>("<Memo><text>x</text></Memo>").text, "x");
}

} // namespace
} // namespace SerializationExtensionsTest
