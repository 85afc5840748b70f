/*
 * Checks how the shared LocalizationManager instance loads a language's XML strings file on first
 * need, answers id lookups from its map and reports trouble through the log. The tests write
 * strings files into the fixture's temporary folder, call the manager, then compare the results
 * with counts of log messages, which is how a reload or a repeated failure becomes visible. A
 * successful load is kept, so files have to be written before the first lookup. The parameterized
 * suite feeds damaged files, where nothing counts as loaded and each lookup tries the file again.
 */
#include "localization/LocalizationManager.h"

#include "localization/StringsFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace LocalizationManagerTest {
namespace {

using namespace Quorvel::Utils::Localization;
using Platform::LogLevel;

// Counting this message counts the successful English loads, so two of them mean that the file was
// read twice.
constexpr const char* EnglishLoaded = "Strings for language: English loaded.";
constexpr const char* EnglishLoadError = "Error in loading localized strings for language English.";

// Rebuilds the error that the manager logs for a missing id, so a change of wording there has to
// be made here too.
std::string NotFound(const std::string& id, const std::string& language = "English")
{
    return "String resource not found: \"" + id + "\" for language:" + language + ".";
}

class LocalizationManagerTest : public TestSupport::StringsFixture {
protected:
    LocalizationManager& Manager() { return LocalizationManager::Instance(); }
};

TEST_F(LocalizationManagerTest, FirstLookupLoadsEnglishOnceAndLaterLookupsUseTheMap)
{
    WriteStrings("English", Entry("Chord max", "At most twelve chords.") + Entry("Guitar name", "Classical Guitar"));
    // The language reads English before anything is loaded, so ResourcesLoaded and CurrentLanguage
    // have to be treated as separate states.
    EXPECT_FALSE(Manager().ResourcesLoaded());
    EXPECT_EQ(Manager().CurrentLanguage(), SystemLanguage::English);

    EXPECT_EQ(Manager().GetStringFromResources("Chord max"), "At most twelve chords.");
    // A changed file is not read again: the strings were loaded once.
    WriteStrings("English", Entry("Chord max", "changed"));
    // This id was not asked for before the file changed, so its value proves that the first lookup
    // stored the whole file and not just one entry.
    EXPECT_EQ(Manager().GetStringFromResources("Guitar name"), "Classical Guitar");
    EXPECT_EQ(Manager().GetStringFromResources("Chord max"), "At most twelve chords.");

    EXPECT_TRUE(Manager().ResourcesLoaded());
    EXPECT_EQ(log.Count(LogLevel::Information, EnglishLoaded), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalizationManagerTest, IdsAreComparedExactly)
{
    WriteStrings("English", Entry("Chord max", "At most twelve chords."));

    // Other case, a trailing space, a mere prefix and the empty id all miss "Chord max": there is
    // no trimming, case folding or partial match.
    for (const std::string id : {"chord max", "Chord max ", "Chord", ""}) {
        EXPECT_EQ(Manager().GetStringFromResources(id), std::nullopt) << id;
        EXPECT_EQ(log.Count(LogLevel::Error, NotFound(id)), 1) << id;
    }
}

TEST_F(LocalizationManagerTest, DuplicatedIdLogsAnErrorAndTheFirstValueWins)
{
    WriteStrings("English", Entry("Greeting", "Hello") + Entry("Other", "Other text") + Entry("Greeting", "Hi"));

    EXPECT_EQ(Manager().GetStringFromResources("Greeting"), "Hello");
    EXPECT_EQ(log.Count(LogLevel::Error, "Duplicated stringId value in language: English!!!"), 1);
    // The ids come back in file order, and the repeated one is listed once, at its first position.
    EXPECT_EQ(Manager().GetStringResourcesIdArray(), (std::vector<std::string>{"Greeting", "Other"}));
    // A duplicate does not spoil the load.
    EXPECT_EQ(log.Count(LogLevel::Information, EnglishLoaded), 1);
}

TEST_F(LocalizationManagerTest, MissingIdLogsOneErrorPerLookup)
{
    WriteStrings("English", Entry("Greeting", "Hello"));

    EXPECT_EQ(Manager().GetStringFromResources("Chord min"), std::nullopt);
    EXPECT_EQ(Manager().GetStringFromResources("Chord min"), std::nullopt);

    EXPECT_EQ(log.Count(LogLevel::Error, NotFound("Chord min")), 2);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(log.Count(LogLevel::Information, EnglishLoaded), 1);
}

TEST_F(LocalizationManagerTest, SpritePathEntryIsFoundLikeAText)
{
    WriteStrings("English",
                 Entry("Logo sprite", "Atlases/English/Menu/logo", "SpritePath") +
                     "    <SerializedResource id=\"Untyped\"><Value>plain</Value></SerializedResource>\n");

    EXPECT_EQ(Manager().GetStringFromResources("Logo sprite"), "Atlases/English/Menu/logo");
    EXPECT_EQ(Manager().GetStringFromResources("Untyped"), "plain");
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalizationManagerTest, EntryWithoutValueIsFoundButYieldsNone)
{
    // The two entries differ: "Empty" has no Value element and gives no value, while "Blank" has
    // an empty one and gives an empty string.
    WriteStrings("English", "    <SerializedResource id=\"Empty\" type=\"String\" />\n" + Entry("Blank", ""));

    EXPECT_EQ(Manager().GetStringFromResources("Empty"), std::nullopt);
    EXPECT_EQ(Manager().GetStringFromResources("Blank"), "");
    // A missing id also yields none, but it logs an error; the zero count tells the two cases
    // apart.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(LocalizationManagerTest, SetLanguageLoadsOnlyWhenSomethingWouldChange)
{
    WriteStrings("English", Entry("Greeting", "Hello"));
    WriteStrings("French", Entry("Greeting", "Bonjour"));

    EXPECT_TRUE(Manager().SetLanguage(SystemLanguage::English)) << "nothing was loaded yet";
    EXPECT_EQ(log.Count(LogLevel::Information, EnglishLoaded), 1);

    EXPECT_FALSE(Manager().SetLanguage(SystemLanguage::English));
    EXPECT_EQ(log.Count(LogLevel::Information, "New language is the same as old language. Nothing loaded."), 1);
    EXPECT_EQ(log.Count(LogLevel::Information, EnglishLoaded), 1);

    EXPECT_TRUE(Manager().SetLanguage(SystemLanguage::French));
    EXPECT_EQ(log.Count(LogLevel::Information, "Strings for language: French loaded."), 1);
    EXPECT_EQ(Manager().CurrentLanguage(), SystemLanguage::French);
    EXPECT_EQ(Manager().GetStringFromResources("Greeting"), "Bonjour");
    // "Hello" is a value of the English file and not an id, so it misses; the error names French,
    // the language now in use.
    EXPECT_EQ(Manager().GetStringFromResources("Hello"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error, NotFound("Hello", "French")), 1);
}

TEST_F(LocalizationManagerTest, FailedLaterLoadKeepsLanguageAndLeavesAnEmptyMap)
{
    WriteStrings("English", Entry("Greeting", "Hello"));
    ASSERT_EQ(Manager().GetStringFromResources("Greeting"), "Hello");

    // No German file was written, so this load fails while the English strings are already in use.
    EXPECT_FALSE(Manager().SetLanguage(SystemLanguage::German));
    EXPECT_EQ(log.Count(LogLevel::Error, "Error in loading localized strings for language German."), 1);
    EXPECT_EQ(Manager().CurrentLanguage(), SystemLanguage::English);
    EXPECT_TRUE(Manager().ResourcesLoaded());

    // Still "loaded", so a lookup does not reload English: it finds nothing.
    EXPECT_EQ(Manager().GetStringFromResources("Greeting"), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Error, NotFound("Greeting")), 1);
    EXPECT_EQ(log.Count(LogLevel::Information, EnglishLoaded), 1);
    // The failed load dropped the English entries although the language still reads English, and a
    // plain id request does not bring them back.
    EXPECT_TRUE(Manager().GetStringResourcesIdArray().empty());
}

TEST_F(LocalizationManagerTest, IdArrayReloadsOnRequest)
{
    // B stands before A so that file order and sorted order give different results.
    WriteStrings("English", Entry("B", "b") + Entry("A", "a"));
    EXPECT_EQ(Manager().GetStringResourcesIdArray(), (std::vector<std::string>{"B", "A"}));

    WriteStrings("English", Entry("C", "c") + Entry("B", "b") + Entry("A", "a"));
    EXPECT_EQ(Manager().GetStringResourcesIdArray(), (std::vector<std::string>{"B", "A"}));
    // The true argument forces a new read: the plain call above still misses "C", and the count
    // below is two loads, the first and this one.
    EXPECT_EQ(Manager().GetStringResourcesIdArray(true), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(log.Count(LogLevel::Information, EnglishLoaded), 2);
}

// One broken strings file. The name becomes the suffix of the test's name, so it has to be unique
// and made of letters, digits or underscores; text is the whole file, and an empty text means that
// no file is written.
struct DamagedFile {
    const char* name;
    std::string text;
};

class DamagedStringsFileTest : public TestSupport::StringsFixture,
                               public ::testing::WithParamInterface<DamagedFile> { };

const std::string goodEntry = R"(<SerializedResource id="Greeting"><Value>Hello</Value></SerializedResource>)";

TEST_P(DamagedStringsFileTest, LogsTheLoadErrorAndEveryLookupReportsNotFound)
{
    if (!GetParam().text.empty()) {
        WriteStringsFile("English", GetParam().text);
    }
    auto& manager = LocalizationManager::Instance();

    EXPECT_EQ(manager.GetStringFromResources("Greeting"), std::nullopt);
    EXPECT_EQ(manager.GetStringFromResources("Greeting"), std::nullopt);

    // Nothing has loaded, so each lookup tries again and fails again.
    EXPECT_EQ(log.Count(LogLevel::Error, EnglishLoadError), 2);
    EXPECT_EQ(log.Count(LogLevel::Error, NotFound("Greeting")), 2);
    EXPECT_EQ(log.Count(LogLevel::Information), 0);
    EXPECT_FALSE(manager.ResourcesLoaded());

    // Once the file is mended, the next lookup loads it.
    WriteStringsFile("English", "<Root><Resources>" + goodEntry + "</Resources></Root>");
    EXPECT_EQ(manager.GetStringFromResources("Greeting"), "Hello");
    EXPECT_EQ(log.Count(LogLevel::Information, EnglishLoaded), 1);
}

// Where a case keeps the good entry, a single fault spoils the file, such as a wrong closing tag,
// a root in lower case or entries outside Resources. In UnknownType the good entry comes first and
// is still not found. An entry without an id keeps what came before it, which is why the good
// entry comes last in EntryWithoutId.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStringsFileTest,
    ::testing::Values(
        DamagedFile{"NoFile", ""}, DamagedFile{"Malformed", "<Root><Resources>" + goodEntry + "</Resource></Root>"},
        DamagedFile{"NotXml", "Greeting = Hello"},
        DamagedFile{"WrongRoot", "<root><Resources>" + goodEntry + "</Resources></root>"},
        DamagedFile{"NoEntryList", "<Root>" + goodEntry + "</Root>"},
        DamagedFile{"UnknownType",
                    "<Root><Resources>" + goodEntry +
                        R"(<SerializedResource id="Logo" type="Sprite"><Value>x</Value></SerializedResource>)"
                        "</Resources></Root>"},
        DamagedFile{"NumericType",
                    R"(<Root><Resources><SerializedResource id="Greeting" type="0"><Value>Hello</Value>)"
                    "</SerializedResource></Resources></Root>"},
        DamagedFile{"EntryWithoutId",
                    R"(<Root><Resources><SerializedResource><Value>Hi</Value></SerializedResource>)" + goodEntry +
                        "</Resources></Root>"}),
    [](const ::testing::TestParamInfo<DamagedFile>& info) { return std::string(info.param.name); });

TEST_F(LocalizationManagerTest, EntriesBeforeAnEntryWithoutIdStayInTheMap)
{
    WriteStringsFile("English",
                     "<Root><Resources>" + goodEntry +
                         "<SerializedResource><Value>no id</Value></SerializedResource>"
                         "<SerializedResource id=\"After\"><Value>late</Value></SerializedResource>"
                         "</Resources></Root>");

    // The entry without an id stops the load midway: "Greeting" came before it and is found,
    // "After" came behind it and is not.
    EXPECT_EQ(Manager().GetStringFromResources("Greeting"), "Hello");
    EXPECT_EQ(Manager().GetStringFromResources("After"), std::nullopt);
    EXPECT_FALSE(Manager().ResourcesLoaded());
    // The partly filled map does not count as loaded, so both lookups tried the file and each
    // failed once.
    EXPECT_EQ(log.Count(LogLevel::Error, EnglishLoadError), 2);
}

} // namespace
} // namespace LocalizationManagerTest
