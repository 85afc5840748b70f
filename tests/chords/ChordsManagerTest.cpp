/*
 * Runs a chord manager against a real preferences store and a chord definitions file, both under a
 * test data directory, and checks what it shows, stores and announces. The fixture writes strings
 * and a library first, then a test starts a manager, which loads the library and then the user's
 * list from one stored XML text. Changes go through the manager, and their effects are read back
 * from its lists, from the counters fed by its static events and from a fresh read of the store on
 * disk. The preferences and the events are shared by the whole process, so the store must be
 * opened before a manager starts and the handlers must be removed when a test ends.
 */
#include "chords/ChordsManager.h"

#include "chords/ChordDefsFile.h"
#include "chords/ChordsPanel.h"
#include "localization/StringsFixture.h"
#include "platform/io/KeyValueStore.h"
#include "platform/io/PlayerPrefs.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ChordsManagerTest {
namespace {

using Platform::LogLevel;
using Quorvel::Guitar::Chord;
using Quorvel::Guitar::ChordsManager;
using Quorvel::Guitar::ChordsPanel;
using TestSupport::ChordText;

// The same word is the preferences key, the root element of the stored XML and the start of the
// manager's load and save warnings.
constexpr const char* Key = "UserChordsData";
// Stored texts are compared character for character, so the line breaks, the two-space indents and
// the attribute order here are part of what the tests demand of the manager's output.
constexpr const char* StoredHead = "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n"
                                   "<UserChordsData xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                   "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";

// An identifier is key note, name and variant joined by semicolons; a plain major chord has an
// empty name, as in "F;;1". The order matters, because tests pick chords by position: 0 is G7, 1
// is F, 2 is C, 4 is Dm and 5 is Am.
const std::vector<std::string> DefaultIds = {"G;7;1", "F;;1", "C;;1", "E;7;1", "D;m;1", "A;m;1"};

// Fifteen chords with variant 1, one with variant 2 only (B flat) and a second C major.
std::vector<ChordText> Library()
{
    // Rows without a fourth value get variant 1. An "x" marks a string that is not played and is
    // read as -1. Since B flat exists only as variant 2, "Bb;;1" serves the tests as an identifier
    // the library lacks although its key note is known.
    return {
        {"C", "", "x 3 2 0 1 0"},    {"C", "m", "x 3 5 5 4 3"}, {"C", "7", "x 3 2 3 1 0"}, {"D", "", "x x 0 2 3 2"},
        {"D", "m", "x x 0 2 3 1"},   {"E", "", "0 2 2 1 0 0"},  {"E", "m", "0 2 2 0 0 0"}, {"E", "7", "0 2 0 1 0 0"},
        {"F", "", "1 3 3 2 1 1"},    {"G", "", "3 2 0 0 0 3"},  {"G", "7", "3 2 0 0 0 1"}, {"A", "", "x 0 2 2 2 0"},
        {"A", "m", "x 0 2 2 1 0"},   {"A", "7", "x 0 2 0 2 0"}, {"B", "m", "x 2 4 4 3 2"}, {"Bb", "", "6 8 8 7 6 6", 2},
        {"C", "", "x 3 5 5 5 3", 2},
    };
}

// Turns chord pointers into identifiers so that lists can be compared by value and order, also
// between managers of different runs. The pointers are followed without a check, so none may be
// null.
std::vector<std::string> Ids(const std::vector<const Chord*>& chords)
{
    std::vector<std::string> ids;
    for (const Chord* chord : chords) {
        ids.push_back(chord->Id());
    }
    return ids;
}

// Builds the exact text the manager is expected to write. Without an active chord the element is
// left out altogether, not written empty. Identifiers go in unescaped, which lets a case pass
// "&#0;" through as a character reference for the XML reader.
std::string StoredText(const std::optional<std::string>& active, const std::vector<std::string>& ids)
{
    std::string text = StoredHead;
    if (active) {
        text += "  <activeChordId>" + *active + "</activeChordId>\n";
    }
    text += "  <chordsIdsList>\n";
    for (const std::string& id : ids) {
        text += "    <string>" + id + "</string>\n";
    }
    return text + "  </chordsIdsList>\n</UserChordsData>\n";
}

// Prepares the store, the strings and the library but makes no manager, so a test can still change
// any of the three before it calls Start().
class ChordsManagerTest : public TestSupport::StringsFixture {
protected:
    ChordsManagerTest()
    {
        // Has to come before a test body touches the preferences: it ties the shared store to the
        // directory that OnDisk() and Restart() read.
        Platform::PlayerPrefs::Get().Open(dataDir.Path());
        WriteStrings("English",
                     Entry("Chord max", "Twelve chords at most") + Entry("Chord min", "Keep one chord") +
                         Entry("Chord duplicated", "Already in your chords") +
                         Entry("Chord try delete", "Choose a chord to delete"));
        WriteLibrary(Library());
        // The events are static members, so these handlers hear every manager made during the
        // test, including the one made by Restart(). The returned numbers are what the destructor
        // needs to remove them.
        activeHandler = ChordsManager::OnActiveChordChange.AddFunction([this] { ++activeChordChanges; });
        messageHandler =
            ChordsManager::OnShowUIMessage.AddFunction([this](const std::string& text) { messages.push_back(text); });
        libraryHandler = ChordsManager::OnLibaryChordChange.AddFunction([this] { ++libraryChordChanges; });
    }
    ~ChordsManagerTest() override
    {
        // The handlers capture this fixture, while the events outlive it; a handler left behind
        // would be called with a dangling pointer by a later test.
        ChordsManager::OnActiveChordChange.RemoveFunction(activeHandler);
        ChordsManager::OnShowUIMessage.RemoveFunction(messageHandler);
        ChordsManager::OnLibaryChordChange.RemoveFunction(libraryHandler);
    }

    void WriteLibrary(const std::vector<ChordText>& chords)
    {
        TestSupport::WriteChordDefs(dataDir.Path(), TestSupport::ChordDefsXml(chords));
    }

    /// What a new run finds in the store on disk.
    std::string OnDisk() const
    {
        // Waits for pending saves first, since the file could otherwise still hold the previous
        // text. The separate KeyValueStore then reads the file itself, so a value that exists only
        // in the memory of PlayerPrefs does not count.
        Platform::PlayerPrefs::WaitForSaves();
        return Platform::KeyValueStore(dataDir.Path()).GetString(Key);
    }
    bool StoredOnDisk() const
    {
        // Asks for the key rather than the text, so "nothing was ever stored" is told apart from
        // "an empty text was stored".
        Platform::PlayerPrefs::WaitForSaves();
        return Platform::KeyValueStore(dataDir.Path()).HasKey(Key);
    }

    /// A manager as the application manager makes it at start-up.
    std::unique_ptr<ChordsManager> Start()
    {
        auto manager = std::make_unique<ChordsManager>();
        // Constructing the manager loads nothing. This one call reads the library, then the user's
        // list, and also starts listening to the chords panel.
        manager->LoadChordsFromXml();
        return manager;
    }

    /// A later run: the store is read again from disk and a new manager starts.
    std::unique_ptr<ChordsManager> Restart(std::unique_ptr<ChordsManager>& previous)
    {
        // The old manager must go first, so that two managers do not listen to the panel at once
        // and the new one can take its state only from the store. The caller's pointer is empty
        // from here on, hence the pattern manager = Restart(manager).
        previous.reset();
        Platform::PlayerPrefs::Get().Open(dataDir.Path());
        return Start();
    }

    /// Fills the user list up to `count` chords from the library's variant-1 chords.
    static void FillTo(ChordsManager& manager, std::size_t count)
    {
        // None of these is in the default list, so each can be added once. B minor is left out on
        // purpose of the table, because tests add it as a chord that is new to the list. From six
        // defaults, a count of 11 adds the entries up to Em and a count of 12 also adds G.
        const std::pair<const char*, const char*> extra[] = {{"C", "m"}, {"C", "7"}, {"D", ""}, {"E", ""},
                                                             {"E", "m"}, {"G", ""},  {"A", ""}, {"A", "7"}};
        for (const auto& [keyNote, name] : extra) {
            // Checked before each addition, so a list that already has the wanted size is left
            // alone and nothing is stored.
            if (manager.UserChords().size() >= count) {
                return;
            }
            // A failed ASSERT leaves only this helper, not the calling test, which is why the
            // caller checks the size again.
            ASSERT_TRUE(manager.TryAddUserChord(keyNote, name)) << keyNote << name;
        }
    }

    void StopListeningToMessages() { ChordsManager::OnShowUIMessage.RemoveFunction(messageHandler); }

    // These add up over the whole test. A test that checks a single action resets them just before
    // it.
    int activeChordChanges = 0;
    int libraryChordChanges = 0;
    std::vector<std::string> messages;

private:
    int activeHandler = 0;
    int messageHandler = 0;
    int libraryHandler = 0;
};

// ------------------------------------------------------------------------------------------ library

TEST_F(ChordsManagerTest, BuildsTheLibraryInFileOrderAndKeepsTheFirstOfTwoEqualIdentifiers)
{
    // The added rows repeat "C;;1" and "D;m;1" with other frets. The C major already listed as
    // variant 2 has a different identifier and so is no duplicate.
    auto library = Library();
    library.push_back({"C", "", "8 10 10 9 8 8"});
    library.push_back({"D", "m", "x 5 7 7 6 5"});
    WriteLibrary(library);

    const auto manager = Start();

    EXPECT_EQ(log.Count(LogLevel::Warning, "Double Chord Data in xml id:C;;1"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Double Chord Data in xml id:D;m;1"), 1);
    // Key notes come in the order of their first appearance and once each: the C rows after B flat
    // do not add a second "C".
    EXPECT_EQ(manager->GetKeyNotesArray(), (std::vector<std::string>{"C", "D", "E", "F", "G", "A", "B", "Bb"}));
    // One name per variant: C major shows twice.
    EXPECT_EQ(manager->GetChordNamesArray("C"), (std::vector<std::string>{"", "m", "7", ""}));
    EXPECT_EQ(manager->GetChordNamesArray("E"), (std::vector<std::string>{"", "m", "7"}));
    // An unknown key note gives an empty list, not a failure, and the match is case-sensitive: "c"
    // finds nothing.
    EXPECT_TRUE(manager->GetChordNamesArray("H").empty());
    EXPECT_TRUE(manager->GetChordNamesArray("c").empty());

    // The default list holds the library's own first C major.
    const Chord* c = manager->UserChords()[2];
    EXPECT_EQ(c->Id(), "C;;1");
    // "x 3 2 0 1 0" gives these positions. Had the later duplicate won, the list would start 8,
    // 10, 10.
    EXPECT_EQ(c->FretPositions(), (Chord::Positions{-1, 3, 2, 0, 1, 0}));
    EXPECT_EQ(manager->UserChords()[4]->FretPositions(), (Chord::Positions{-1, -1, 0, 2, 3, 1}));
}

TEST_F(ChordsManagerTest, KeepsChordsWithUnreadableFretsInTheLibrary)
{
    // Each row has one odd fret: a number too high, a word, and a doubled space. Only two errors
    // are logged for the three rows, so at least one of them passes without an error.
    WriteLibrary({{"C", "", "x 3 2 0 1 25"}, {"D", "", "x x 0 2 3 two"}, {"E", "", "0 2 2 1 0  0"}});

    const auto manager = Start();

    EXPECT_EQ(manager->GetChordNamesArray("C").size(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Error, "Error in parsing string to int in ChordXmlData (fretPositions)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "Error in parsing xmlData (fretPositions)"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(manager->GetKeyNotesArray(), (std::vector<std::string>{"C", "D", "E"}));
    // Of the six default chords only "C;;1" is in this library; D and E major are present but are
    // not defaults.
    ASSERT_EQ(Ids(manager->UserChords()), (std::vector<std::string>{"C;;1"}));
    // The unusable 25 becomes -10, which differs from the -1 of an unplayed string, and the other
    // five positions are kept.
    EXPECT_EQ(manager->UserChords()[0]->FretPositions(), (Chord::Positions{-1, 3, 2, 0, 1, -10}));
}

TEST_F(ChordsManagerTest, WithoutADefinitionsFileTheLibraryAndTheUserListAreEmpty)
{
    // The constructor has already written this file, so it is removed before the manager starts.
    std::filesystem::remove(dataDir.Path() / "Xml" / "ChordDefs.xml");
    Platform::PlayerPrefs::SetString(Key, StoredText("C;;1", {"C;;1", "G;7;1"}));

    const auto manager = Start();

    EXPECT_EQ(log.Count(LogLevel::Error, "Chord definitions not found: Xml/ChordDefs"), 1);
    EXPECT_TRUE(manager->GetKeyNotesArray().empty());
    EXPECT_TRUE(manager->GetChordNamesArray("C").empty());
    EXPECT_TRUE(manager->UserChords().empty());
    EXPECT_EQ(manager->ActiveChord(), nullptr);
    EXPECT_FALSE(manager->TryAddUserChord("C", ""));
    // With no library the look-up finds nothing, so there is neither a library chord nor an event.
    ChordsPanel::OnLibaryChordChange.Invoke("C", "", "1");
    EXPECT_EQ(manager->ActiveLibaryChord(), nullptr);
    EXPECT_EQ(libraryChordChanges, 0);
    // Nothing was changed, so the stored list stays for a run that has its library back.
    EXPECT_EQ(Platform::PlayerPrefs::GetString(Key), StoredText("C;;1", {"C;;1", "G;7;1"}));
}

// ---------------------------------------------------------------------------------------- user list

TEST_F(ChordsManagerTest, AFirstRunGetsTheDefaultListAndStoresNothingUntilTheFirstChange)
{
    auto manager = Start();

    EXPECT_EQ(Ids(manager->UserChords()), DefaultIds);
    std::vector<std::string> names;
    for (const Chord* chord : manager->UserChords()) {
        names.push_back(chord->FullName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"G7", "F", "C", "E7", "Dm", "Am"}));
    EXPECT_EQ(manager->ActiveChord(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Debug, "UserChordsData not loaded From Player Prefs"), 1);
    // Checked in memory and then on disk: loading the defaults must not write them, or a first run
    // could not be told from a later one.
    EXPECT_FALSE(Platform::PlayerPrefs::HasKey(Key));
    EXPECT_FALSE(StoredOnDisk());
    EXPECT_EQ(activeChordChanges + libraryChordChanges, 0);
    EXPECT_TRUE(messages.empty());

    // The first change stores the complete list, so the six defaults reach the disk together with
    // the new chord.
    ASSERT_TRUE(manager->TryAddUserChord("B", "m"));

    auto expected = DefaultIds;
    expected.push_back("B;m;1");
    EXPECT_EQ(OnDisk(), StoredText(std::nullopt, expected));
}

TEST_F(ChordsManagerTest, DefaultChordsTheLibraryLacksAreLeftOut)
{
    auto library = Library();
    std::erase_if(library, [](const ChordText& chord) { return chord.keynote == "E" && chord.name == "7"; });
    WriteLibrary(library);

    const auto manager = Start();

    EXPECT_EQ(Ids(manager->UserChords()), (std::vector<std::string>{"G;7;1", "F;;1", "C;;1", "D;m;1", "A;m;1"}));
}

TEST_F(ChordsManagerTest, ALaterRunRestoresTheListAndTheActiveChordWithoutAnEvent)
{
    auto manager = Start();
    ASSERT_TRUE(manager->TryAddUserChord("C", "7"));
    // Position 6 is the chord just added behind the six defaults.
    manager->SetActiveChord(manager->UserChords()[6]);
    ASSERT_EQ(activeChordChanges, 1);

    manager = Restart(manager);

    auto expected = DefaultIds;
    expected.push_back("C;7;1");
    EXPECT_EQ(Ids(manager->UserChords()), expected);
    ASSERT_NE(manager->ActiveChord(), nullptr);
    // Compares addresses: the active chord has to be the very object in the list, not an equal
    // copy, because callers compare and remove by pointer.
    EXPECT_EQ(manager->ActiveChord(), manager->UserChords()[6]);
    // Still the one event from SetActiveChord before the restart; restoring the active chord
    // raised no other.
    EXPECT_EQ(activeChordChanges, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a first run finding nothing stored is no fault";
}

TEST_F(ChordsManagerTest, ReadsTheStoredTextUnderItsRules)
{
    std::vector<std::string> fourteen = {"C;;1",  "C;m;1", "C;7;1", "D;;1",  "D;m;1", "E;;1",  "E;m;1",
                                         "E;7;1", "F;;1",  "G;;1",  "G;7;1", "A;;1",  "A;m;1", "A;7;1"};
    // The cut falls after "A;;1", so "A;m;1" and "A;7;1" are lost. One case makes "A;7;1" the
    // active chord to see it go with them.
    const std::vector<std::string> firstTwelve(fourteen.begin(), fourteen.begin() + 12);
    std::vector<std::string> withUnknown = firstTwelve;
    // Puts two unknown identifiers at positions 3 and 4, again fourteen in total. The first twelve
    // then end at "G;;1", and with X and Y hidden ten chords are shown.
    withUnknown.insert(withUnknown.begin() + 3, {"X;;1", "Y;;1"});
    const std::vector<std::string> withUnknownKept(withUnknown.begin(), withUnknown.begin() + 12);
    std::vector<std::string> shownOfThose = withUnknownKept;
    std::erase_if(shownOfThose, [](const std::string& id) { return id == "X;;1" || id == "Y;;1"; });
    // One stored text and what loading makes of it: the chords shown, the active chord, the
    // warnings, and the text left in the store.
    struct Case {
        const char* name;
        std::string stored;
        std::vector<std::string> userChords;
        std::optional<std::string> active;
        std::vector<std::string> warnings;
        std::optional<std::string> storedBack; // none: loading writes nothing back
    };
    const Case cases[] = {
        {"the stored list in order",
         StoredText("A;7;1", {"B;m;1", "A;7;1", "C;;1"}),
         {"B;m;1", "A;7;1", "C;;1"},
         "A;7;1",
         {},
         std::nullopt},
        {"unknown and variant-2 identifiers keep their places unshown, a repeat is dropped",
         StoredText(std::nullopt, {"C;;1", "X;;1", "C;;2", "C;;1", "Bb;;1", "G;7;1"}),
         {"C;;1", "C;;2", "G;7;1"},
         std::nullopt,
         {"UserChordsData lists the chord \"C;;1\" twice; the second is dropped"},
         StoredText(std::nullopt, {"C;;1", "X;;1", "C;;2", "Bb;;1", "G;7;1"})},
        {"an unknown active chord in the list stays stored",
         StoredText("X;m;1", {"E;m;1", "X;m;1"}),
         {"E;m;1"},
         std::nullopt,
         {},
         std::nullopt},
        {"an active chord the library lacks, outside the list",
         StoredText("X;m;1", {"E;m;1"}),
         {"E;m;1"},
         std::nullopt,
         {"UserChordsData: the active chord \"X;m;1\" is not in the list; no chord is active"},
         StoredText(std::nullopt, {"E;m;1"})},
        {"an active chord that is not in the list",
         StoredText("F;;1", {"E;m;1"}),
         {"E;m;1"},
         std::nullopt,
         {"UserChordsData: the active chord \"F;;1\" is not in the list; no chord is active"},
         StoredText(std::nullopt, {"E;m;1"})},
        {"an empty list", StoredText("C;;1", {}), DefaultIds, std::nullopt, {}, std::nullopt},
        {"no list element",
         std::string(StoredHead) + "  <activeChordId>C;;1</activeChordId>\n</UserChordsData>\n",
         DefaultIds,
         std::nullopt,
         {},
         std::nullopt},
        {"only identifiers the library lacks",
         StoredText(std::nullopt, {"X;;1", "Y;;1"}),
         {},
         std::nullopt,
         {},
         std::nullopt},
        {"fourteen chords: the first twelve are kept and stored back",
         StoredText("C;;1", fourteen),
         firstTwelve,
         "C;;1",
         {"UserChordsData holds 14 chords; only the first 12 are kept"},
         StoredText("C;;1", firstTwelve)},
        {"fourteen chords and the active one is cut off",
         StoredText("A;7;1", fourteen),
         firstTwelve,
         std::nullopt,
         {"UserChordsData holds 14 chords; only the first 12 are kept",
          "UserChordsData: the active chord \"A;7;1\" is not in the list; no chord is active"},
         StoredText(std::nullopt, firstTwelve)},
        {"unknown identifiers count toward the twelve",
         StoredText(std::nullopt, withUnknown),
         shownOfThose,
         std::nullopt,
         {"UserChordsData holds 14 chords; only the first 12 are kept"},
         StoredText(std::nullopt, withUnknownKept)},
        {"an identifier holding &#0;",
         StoredText("C;;1&#0;", {"C;;1", "D;&#0;;1", "E;;1"}),
         {"C;;1", "E;;1"},
         std::nullopt,
         {"UserChordsData: a chord identifier holds a NUL character and is left out",
          "UserChordsData: a chord identifier holds a NUL character and is left out"},
         std::nullopt},
        {"a torn text",
         StoredText("C;;1", {"C;;1", "D;;1"}).substr(0, 200),
         DefaultIds,
         std::nullopt,
         {"UserChordsData not loaded: There is an error in the XML document: Error parsing start element tag at "
          "line 4, column 6"},
         std::nullopt},
        {"another record's text",
         "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<Settings><values><string>C;;1</string></values></Settings>",
         DefaultIds,
         std::nullopt,
         {"UserChordsData not loaded: <Settings> was not expected; the record is <UserChordsData>"},
         std::nullopt},
        {"not XML",
         "C;;1,D;;1",
         DefaultIds,
         std::nullopt,
         {"UserChordsData not loaded: There is an error in the XML document: No document element found at line 1, "
          "column 10"},
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the warnings of the case before have to go before they
        // are counted.
        log.Clear();
        Platform::PlayerPrefs::SetString(Key, c.stored);

        auto manager = Start();

        EXPECT_EQ(Ids(manager->UserChords()), c.userChords);
        EXPECT_EQ(manager->ActiveChord() ? std::optional(manager->ActiveChord()->Id()) : std::nullopt, c.active);
        for (const auto& warning : c.warnings) {
            // A text that does not read is also kept aside, under a name that counts up between cases.
            const bool kept = warning.find(" not loaded: ") != std::string::npos;
            const auto found = std::count_if(log.Entries().begin(), log.Entries().end(), [&](const auto& entry) {
                return kept ? entry.message.starts_with(warning + "; its stored text was kept as " +
                                                        (dataDir.Path() / "prefs.xml.UserChordsData.damaged").string())
                            : entry.message == warning;
            });
            // At least one, not exactly one, because the case with NUL characters expects the same
            // warning twice: once for the active chord and once for the list entry. The total
            // below settles the number.
            EXPECT_GE(found, 1) << warning;
        }
        // Catches warnings the table does not name, as well as a repeated one that is missing.
        EXPECT_EQ(log.Count(LogLevel::Warning), static_cast<int>(c.warnings.size()));
        // Where no text is given, the original must still be there unchanged, even if it could not
        // be read.
        EXPECT_EQ(Platform::PlayerPrefs::GetString(Key), c.storedBack.value_or(c.stored));
        EXPECT_EQ(activeChordChanges, 0);

        // What was stored back loads as it is: the warning is said once.
        log.Clear();
        manager = Restart(manager);
        EXPECT_EQ(Ids(manager->UserChords()), c.userChords);
        // Only corrected texts are held to this. In the other cases the text that caused a warning
        // is still stored, so it may be reported again.
        if (c.storedBack) {
            EXPECT_EQ(log.Count(LogLevel::Warning), 0);
        }
    }
}

TEST_F(ChordsManagerTest, AnUnknownChordCountsTowardTheTwelveAndKeepsItsPlaceThroughChanges)
{
    // Twelve entries are stored, but "X;;1" is not in the library, so eleven are shown.
    std::vector<std::string> stored = {"C;;1", "X;;1",  "C;m;1", "C;7;1", "D;;1", "D;m;1",
                                       "E;;1", "E;m;1", "E;7;1", "F;;1",  "G;;1", "A;;1"};
    Platform::PlayerPrefs::SetString(Key, StoredText(std::nullopt, stored));
    auto manager = Start();
    ASSERT_EQ(manager->UserChords().size(), 11u);

    // Refused although only eleven chords are visible: the limit applies to the stored entries,
    // hidden ones included.
    EXPECT_FALSE(manager->TryAddUserChord("B", "m"));
    EXPECT_EQ(messages, (std::vector<std::string>{"Twelve chords at most"}));

    // The first shown chord is also the first stored one, "C;;1". Its removal leaves eleven
    // entries with "X;;1" in front, which makes room for B minor as the twelfth.
    ASSERT_TRUE(manager->RemoveUserChord(manager->UserChords()[0]));
    stored.erase(stored.begin());
    EXPECT_EQ(OnDisk(), StoredText(std::nullopt, stored)) << "the unknown chord keeps its place";
    ASSERT_TRUE(manager->TryAddUserChord("B", "m"));
    stored.push_back("B;m;1");
    EXPECT_EQ(OnDisk(), StoredText(std::nullopt, stored));
}

TEST_F(ChordsManagerTest, AddsAChordUnderTheDuplicateAndTwelveChordRules)
{
    struct Case {
        const char* name;
        std::size_t listSize;
        const char* keyNote;
        const char* chordName;
        bool added;
        std::vector<std::string> messages;
    };
    // The combined cases fix the order of the checks. A minor in a full list reports the
    // duplicate, so that check comes before the limit; an unknown chord in a full list reports
    // nothing, so the library look-up comes before the limit too.
    const Case cases[] = {
        {"a new chord", 6, "B", "m", true, {}},
        {"a new chord as the twelfth", 11, "B", "m", true, {}},
        {"a chord already in the list", 6, "F", "", false, {"Already in your chords"}},
        {"a thirteenth chord", 12, "B", "m", false, {"Twelve chords at most"}},
        {"a chord already in the full list", 12, "A", "m", false, {"Already in your chords"}},
        {"a chord whose variant 1 the library lacks", 6, "Bb", "", false, {}},
        {"a chord the library lacks", 12, "H", "", false, {}},
        // Names are matched exactly.
        {"a name in the wrong case", 6, "B", "M", false, {}},
    };
    for (const Case& c : cases) {
        // Without this a case would start from the list stored by the case before, not from the
        // six defaults.
        Platform::PlayerPrefs::DeleteKey(Key);
        auto manager = Start();
        FillTo(*manager, c.listSize);
        ASSERT_EQ(manager->UserChords().size(), c.listSize) << c.name;
        // Makes F active. This also writes the list, so the store holds a full text to compare
        // with even when FillTo had nothing to add.
        manager->SetActiveChord(manager->UserChords()[1]);
        const auto before = Ids(manager->UserChords());
        const std::string storedBefore = OnDisk();
        // Cleared here because setting the active chord has just raised an event; only
        // TryAddUserChord is to be measured.
        messages.clear();
        activeChordChanges = 0;

        EXPECT_EQ(manager->TryAddUserChord(c.keyNote, c.chordName), c.added) << c.name;

        EXPECT_EQ(messages, c.messages) << c.name;
        auto expected = before;
        if (c.added) {
            // The caller gives no variant; an added chord is variant 1, so "B" and "m" become
            // "B;m;1".
            expected.push_back(std::string(c.keyNote) + ";" + c.chordName + ";1");
        }
        EXPECT_EQ(Ids(manager->UserChords()), expected) << c.name;
        // An added chord is stored at once and does not become active.
        EXPECT_EQ(OnDisk(), c.added ? StoredText(before[1], expected) : storedBefore) << c.name;
        EXPECT_EQ(manager->ActiveChord(), manager->UserChords()[1]) << c.name;
        EXPECT_EQ(activeChordChanges, 0) << c.name;
    }
}

TEST_F(ChordsManagerTest, RemovesAChordClearsTheActiveChordAndStoresTheList)
{
    auto manager = Start();
    // Both pointers are taken now because positions shift with each removal. They stay usable
    // afterwards: F is passed again once it has left the list.
    const Chord* f = manager->UserChords()[1];
    const Chord* am = manager->UserChords()[5];
    manager->SetActiveChord(f);
    ASSERT_EQ(OnDisk(), StoredText("F;;1", DefaultIds));
    activeChordChanges = 0;

    ASSERT_TRUE(manager->RemoveUserChord(f));

    EXPECT_EQ(Ids(manager->UserChords()), (std::vector<std::string>{"G;7;1", "C;;1", "E;7;1", "D;m;1", "A;m;1"}));
    EXPECT_EQ(manager->ActiveChord(), nullptr);
    EXPECT_EQ(activeChordChanges, 0) << "the active chord is cleared without an event";
    EXPECT_EQ(OnDisk(), StoredText(std::nullopt, {"G;7;1", "C;;1", "E;7;1", "D;m;1", "A;m;1"}));
    EXPECT_EQ(OnDisk().find("activeChordId"), std::string::npos);

    // Removing a chord that is not the active one clears the active chord all the same.
    manager->SetActiveChord(manager->UserChords()[0]);
    ASSERT_TRUE(manager->RemoveUserChord(am));
    EXPECT_EQ(manager->ActiveChord(), nullptr);
    EXPECT_EQ(OnDisk(), StoredText(std::nullopt, {"G;7;1", "C;;1", "E;7;1", "D;m;1"}));

    // A chord that is not in the list: refused, nothing changes.
    manager->SetActiveChord(manager->UserChords()[0]);
    // Taken after G7 was made active, so it shows that a refused removal, unlike a successful one,
    // leaves the active chord both set and stored.
    const std::string stored = OnDisk();
    EXPECT_FALSE(manager->RemoveUserChord(f));
    EXPECT_FALSE(manager->RemoveUserChord(nullptr));
    EXPECT_EQ(manager->UserChords().size(), 4u);
    EXPECT_EQ(manager->ActiveChord(), manager->UserChords()[0]);
    EXPECT_EQ(OnDisk(), stored);
    EXPECT_TRUE(messages.empty());

    manager = Restart(manager);
    EXPECT_EQ(Ids(manager->UserChords()), (std::vector<std::string>{"G;7;1", "C;;1", "E;7;1", "D;m;1"}));
    EXPECT_EQ(manager->ActiveChord(), manager->UserChords()[0]);
}

TEST_F(ChordsManagerTest, TheLastChordStaysWithAMessageAndTheRequestCountsAsHandled)
{
    Platform::PlayerPrefs::SetString(Key, StoredText("D;m;1", {"D;m;1"}));
    auto manager = Start();
    const Chord* dm = manager->UserChords()[0];
    ASSERT_EQ(manager->ActiveChord(), dm);

    // True means the request was dealt with, here by a message, and not that the chord is gone. A
    // caller must look at the list to know.
    EXPECT_TRUE(manager->RemoveUserChord(dm));

    EXPECT_EQ(messages, (std::vector<std::string>{"Keep one chord"}));
    EXPECT_EQ(Ids(manager->UserChords()), (std::vector<std::string>{"D;m;1"}));
    EXPECT_EQ(manager->ActiveChord(), dm);
    EXPECT_EQ(Platform::PlayerPrefs::GetString(Key), StoredText("D;m;1", {"D;m;1"}));

    // Even a chord that is not in the list gets the same answer once only one is left.
    EXPECT_TRUE(manager->RemoveUserChord(nullptr));
    EXPECT_EQ(messages.size(), 2u);
}

TEST_F(ChordsManagerTest, ADeleteWithNothingToDeleteShowsItsMessage)
{
    auto manager = Start();

    // Only shows the message; the list keeps its six chords.
    manager->FailRemoveUserChord();

    EXPECT_EQ(messages, (std::vector<std::string>{"Choose a chord to delete"}));
    EXPECT_EQ(manager->UserChords().size(), 6u);
}

TEST_F(ChordsManagerTest, RefusalsLookNothingUpWhenNobodyShowsThem)
{
    // No strings file: a look-up would log an error.
    std::filesystem::remove_all(dataDir.Path() / "LocalizedResorces");
    // With the fixture's handler gone, the manager should see that nobody listens and skip the
    // look-up of the text.
    StopListeningToMessages();
    auto manager = Start();
    // Drops what starting up has logged, so the counts below belong to the two refusals alone.
    log.Clear();

    // C major is one of the defaults, so this is refused as a duplicate, a case that normally
    // shows a message.
    EXPECT_FALSE(manager->TryAddUserChord("C", ""));
    manager->FailRemoveUserChord();

    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(ChordsManagerTest, ARefusalWithoutItsTextStillShowsItsId)
{
    // Leaves "Chord duplicated" without a text, so the refusal below falls back to the identifier
    // itself.
    WriteStrings("English", Entry("Chord max", "Twelve chords at most"));
    auto manager = Start();

    EXPECT_FALSE(manager->TryAddUserChord("C", ""));

    EXPECT_EQ(messages, std::vector<std::string>{"Chord duplicated"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << "the localization manager reports the missing text";
}

// ---------------------------------------------------------------------------------------- active chord

TEST_F(ChordsManagerTest, WithoutALibraryTheStoredListIsNeverOverwritten)
{
    const std::string stored = StoredText("A;7;1", {"B;m;1", "A;7;1", "C;;1"});
    Platform::PlayerPrefs::SetString(Key, stored);
    // Puts the list on disk before the manager starts, so the later comparison would reveal any
    // overwriting.
    Platform::PlayerPrefs::Save();
    // The elements are opened but not closed, so the file exists and yet gives no library.
    TestSupport::WriteChordDefs(dataDir.Path(), "<ChordsCollection><ChordXmlDataArray>");
    auto manager = Start();

    // This call normally stores the list. Here the list in memory is not the user's, and writing
    // it would destroy the stored chords, so the save is refused with a warning.
    manager->SetActiveChord(nullptr);
    EXPECT_FALSE(manager->TryAddUserChord("C", ""));

    EXPECT_EQ(OnDisk(), stored);
    EXPECT_GE(log.Count(LogLevel::Warning, "UserChordsData not saved: the chord library is not loaded"), 1);
}

TEST_F(ChordsManagerTest, EveryWriteOfTheActiveChordIsStoredAndAnnounced)
{
    auto manager = Start();
    const Chord* g7 = manager->UserChords()[0];
    std::vector<std::string> seen;
    // Reads the disk from inside the event, which shows that the save comes before the
    // announcement. The handler refers to local variables, so it has to be removed before the test
    // returns.
    const int watcher = ChordsManager::OnActiveChordChange.AddFunction([&] {
        // Listeners see the new chord, already stored.
        seen.push_back((manager->ActiveChord() ? manager->ActiveChord()->Id() : "none") + " " +
                       (OnDisk().find("activeChordId") != std::string::npos ? "stored" : "not stored"));
    });

    manager->SetActiveChord(g7);
    manager->SetActiveChord(g7);
    manager->SetActiveChord(nullptr);
    manager->SetActiveChord(nullptr);

    ChordsManager::OnActiveChordChange.RemoveFunction(watcher);
    // Setting the same chord or nullptr again is not filtered out: four calls give four events.
    EXPECT_EQ(seen, (std::vector<std::string>{"G;7;1 stored", "G;7;1 stored", "none not stored", "none not stored"}));
    EXPECT_EQ(activeChordChanges, 4);
    EXPECT_EQ(OnDisk(), StoredText(std::nullopt, DefaultIds));
    manager->SetActiveChord(g7);
    EXPECT_EQ(OnDisk(), StoredText("G;7;1", DefaultIds));
}

// ---------------------------------------------------------------------------------------- library chord

TEST_F(ChordsManagerTest, FollowsTheLibraryChordOfTheChordsPanel)
{
    auto manager = Start();
    ASSERT_EQ(manager->ActiveLibaryChord(), nullptr);

    struct Step {
        const char* keyNote;
        const char* chordName;
        const char* derivation;
        bool withActiveChord;
        const char* shown; // Id of ActiveLibaryChord, or nullptr
        int libraryEvents;
    };
    // The steps run on one manager and build on each other, so a cleared library chord shows that
    // the one from the step before is gone. The last step finds nothing in the library and falls
    // back to the active chord, A minor.
    const Step steps[] = {
        {"C", "", "1", false, "C;;1", 1},
        {"C", "", "2", false, "C;;2", 1},
        {"C", "", "1", false, "C;;1", 1},
        // A chord the library lacks clears the library chord silently.
        {"C", "maj13", "1", false, nullptr, 0},
        {"Bb", "", "1", false, nullptr, 0},
        // With an active chord the library chord is still shown first, without the event.
        {"E", "m", "1", true, "E;m;1", 0},
        {"X", "", "1", true, "A;m;1", 0},
    };
    for (const Step& step : steps) {
        manager->SetActiveChord(step.withActiveChord ? manager->UserChords()[5] : nullptr);
        // Reset after the active chord is set, so the count covers this panel event alone.
        libraryChordChanges = 0;

        ChordsPanel::OnLibaryChordChange.Invoke(step.keyNote, step.chordName, step.derivation);

        const Chord* shown = manager->ActiveLibaryChord();
        const std::string label = std::string(step.keyNote) + ";" + step.chordName + ";" + step.derivation;
        // A null chord is written as "none" on both sides, so a mismatch prints readable
        // identifiers.
        EXPECT_EQ(shown ? shown->Id() : "none", step.shown ? step.shown : "none") << label;
        EXPECT_EQ(libraryChordChanges, step.libraryEvents) << label;
    }
    // The library chord is not stored.
    EXPECT_EQ(OnDisk(), StoredText("A;m;1", DefaultIds));
}

TEST_F(ChordsManagerTest, ListensToTheChordsPanelOnceFromLoadingUntilItGoes)
{
    // Counts are compared with this starting value, so the test does not depend on the event
    // having no other listeners.
    const std::size_t before = ChordsPanel::OnLibaryChordChange.Count();
    auto manager = std::make_unique<ChordsManager>();
    EXPECT_EQ(ChordsPanel::OnLibaryChordChange.Count(), before);

    manager->LoadChordsFromXml();
    // The list was already loaded by the call above. Loading it again must not subscribe a second
    // time, or the single panel event below would be counted twice.
    manager->LoadUserChords();
    EXPECT_EQ(ChordsPanel::OnLibaryChordChange.Count(), before + 1);
    ChordsPanel::OnLibaryChordChange.Invoke("G", "7", "1");
    EXPECT_EQ(libraryChordChanges, 1);

    // Destroying the manager has to end its subscription, since the panel's static event would
    // otherwise call into a destroyed object.
    manager.reset();
    EXPECT_EQ(ChordsPanel::OnLibaryChordChange.Count(), before);
}

} // namespace
} // namespace ChordsManagerTest
