#include "app/SerializationExtensions.h"
#include "app/Settings.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/XmlHelpers.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

using Platform::LogLevel;
using Quorvel::Utils::SerializationExtensions;
using Quorvel::Utils::XmlSerializationError;

namespace {

/// A small record of its own, so the layer is seen working for more than the settings.
struct Memo {
    static constexpr std::string_view XmlRootName = "Memo";

    std::string text;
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
        if (!text) {
            throw XmlSerializationError("a memo needs its text");
        }
        return Memo{*text};
    }
};

} // namespace

class SerializationExtensionsTest : public TestSupport::EngineFixture {
protected:
    SerializationExtensionsTest() { Platform::PlayerPrefs::Get().Open(dataDir.Path()); }

    std::string OnDisk(const std::string& key) const
    {
        Platform::PlayerPrefs::WaitForSaves();
        return Platform::KeyValueStore(dataDir.Path()).GetString(key);
    }
};

TEST_F(SerializationExtensionsTest, SavingStoresTheTextAndFlushesItToDisk)
{
    SerializationExtensions::SaveToPlayerPrefs(Memo{"strings: 6"}, "Memo");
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
    Platform::PlayerPrefs::SetString("Blank", "");
    EXPECT_FALSE(SerializationExtensions::LoadFromPlayerPrefs<Memo>("Absent").has_value());
    EXPECT_FALSE(SerializationExtensions::LoadFromPlayerPrefs<Memo>("Blank").has_value());
    EXPECT_EQ(log.Count(LogLevel::Debug, "Absent not loaded From Player Prefs"), 1);
    EXPECT_EQ(log.Count(LogLevel::Debug, "Blank not loaded From Player Prefs"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SerializationExtensionsTest, TextThatIsNoSuchRecordGivesNoneWithAWarningThatNamesTheRecordAndWhy)
{
    SerializationExtensions::SaveToPlayerPrefs(Memo{"hello"}, "Memo");
    // The settings reader sees a record of another type.
    EXPECT_FALSE(SerializationExtensions::LoadFromPlayerPrefs<Quorvel::Guitar::Settings>("Memo").has_value());
    EXPECT_EQ(log.Count(LogLevel::Warning, "Settings not loaded: <Memo> was not expected; the record is <Settings>"),
              1);

    const std::pair<const char*, const char*> unreadable[] = {
        {"not xml at all",
         "Memo not loaded: There is an error in the XML document: No document element found at line 1, column 15"},
        {"<Memo><text>cut",
         "Memo not loaded: There is an error in the XML document: Start-end tags mismatch at line 1, column 15"},
        {"<Memo />", "Memo not loaded: a memo needs its text"},
    };
    for (const auto& [text, warning] : unreadable) {
        SCOPED_TRACE(text);
        log.Clear();
        Platform::PlayerPrefs::SetString("Broken", text);
        EXPECT_FALSE(SerializationExtensions::LoadFromPlayerPrefs<Memo>("Broken").has_value());
        EXPECT_EQ(log.Count(LogLevel::Warning, warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    }
    EXPECT_EQ(Platform::PlayerPrefs::GetString("Broken"), "<Memo />") << "reading never changes what is stored";
}

TEST_F(SerializationExtensionsTest, ARecordThatCannotBeWrittenThrowsAndStoresNothing)
{
    SerializationExtensions::SaveToPlayerPrefs(Memo{"kept"}, "Memo");
    EXPECT_THROW(SerializationExtensions::SaveToPlayerPrefs(Memo{"lost", true}, "Memo"), XmlSerializationError);
    EXPECT_EQ(SerializationExtensions::LoadFromPlayerPrefs<Memo>("Memo")->text, "kept");
    EXPECT_NE(OnDisk("Memo").find("kept"), std::string::npos);
}

TEST_F(SerializationExtensionsTest, DeserializingAnotherRecordThrows)
{
    const auto settingsText = SerializationExtensions::XmlSerialize(Quorvel::Guitar::Settings{});
    EXPECT_THROW(SerializationExtensions::XmlDeserializeFromString<Memo>(settingsText), XmlSerializationError);
    EXPECT_EQ(SerializationExtensions::XmlDeserializeFromString<Memo>("<Memo><text>x</text></Memo>").text, "x");
}
