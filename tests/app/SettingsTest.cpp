/*
 * Checks the settings record: a list of fifteen texts, each held to the rules of its own row, and
 * the XML form in which the record is stored. A read first completes a missing or short list and
 * replaces an entry its row refuses with the default, raising the change event once for the
 * repair. A write either stores its text and raises the event or is refused with an error. Many
 * tests compare the whole list and not one entry, so that a change to a neighbour shows. The last
 * tests write records as XML and read back complete, sparse and unusable texts.
 */
#include "app/Settings.h"
#include "app/SerializationExtensions.h"
#include "support/EngineFixture.h"
#include "ui/UIButtonClick.h"
#include "ui/UIButtonSettingsTick.h"

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace SettingsTest {
namespace {

using Quorvel::Guitar::Settings;
using Quorvel::Utils::SerializationExtensions;
using Quorvel::Utils::XmlSerializationError;
using Names = Settings::SettingsValuesNames;
using Values = std::vector<std::optional<std::string>>;
using ::testing::ElementsAre;

// Turns the default texts into the type of the record's own list, so the two can be compared
// directly. The argument false selects the list in which SpecialEffects is "true"; with true that
// entry is "false".
Values Defaults()
{
    Values values;
    for (const auto text : Settings::DefaultValues(false)) {
        values.emplace_back(std::string(text));
    }
    return values;
}

/// Counts OnSettingsChange and keeps a copy of the values each listener call saw.
class ChangeListener {
public:
    // Keeps a reference, so the record must outlive the listener; the tests declare the record
    // first for that reason. The event is static and shared by all records: a change to another
    // record would also add an entry here, with a copy of the watched one's values. An absent list
    // is noted as an empty one.
    explicit ChangeListener(const Settings& record) : record_(record)
    {
        id_ = Settings::OnSettingsChange.AddFunction([this] { seen.push_back(record_.values.value_or(Values{})); });
    }
    // The event outlives the listener, and the registered function holds a pointer to it. Left in
    // place, it would run on a destroyed object at the next change in a later case.
    ~ChangeListener() { Settings::OnSettingsChange.RemoveFunction(id_); }
    // A copy would carry the same id and remove the original's function when destroyed, while the
    // function itself would go on filling the original.
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

    // One entry for each time the event was raised, oldest first, so the size is the number of
    // announcements.
    std::vector<Values> seen;

private:
    const Settings& record_;
    int id_ = 0;
};

// ResetSettings raises the change event, so the record is made before a listener is attached;
// otherwise the listener would start with one entry.
Settings WithDefaults()
{
    Settings record;
    record.ResetSettings();
    return record;
}

// Puts the text straight into the list and so goes round SetValue, which would refuse an
// unreadable one. No event is raised and nothing is repaired until the first read. With nullopt
// the entry is present but has no text.
Settings WithValue(Names name, std::optional<std::string> text)
{
    Settings record = WithDefaults();
    (*record.values)[static_cast<std::size_t>(name)] = std::move(text);
    return record;
}

// The record's rules need no engine objects, but the application manager's flag is looked up through
// the engine, so each case runs with one.
class SettingsTest : public TestSupport::EngineFixture { };

TEST_F(SettingsTest, ANewRecordIsEnglishWithNoValues)
{
    const Settings record;
    EXPECT_EQ(record.currentLanguage, Quorvel::Utils::Localization::SystemLanguage::English);
    // No list is a different state from an empty list: the first read fills both with defaults,
    // but only the empty one is reported as too short.
    EXPECT_FALSE(record.values.has_value());
    EXPECT_FALSE(record.lowMemory);
}

TEST_F(SettingsTest, DefaultsFollowTheIndexOrder)
{
    const auto defaults = Settings::DefaultValues(false);
    EXPECT_THAT(defaults,
                ElementsAre("false", "true", "true", "true", "0", "0", "true", "Fuzz", "true", "ChordModeScene", "120",
                            "0", "true", "0", "0"));
    // The one entry checked for the other list; in the list above it, the same place holds "true".
    EXPECT_EQ(Settings::DefaultValues(true)[static_cast<std::size_t>(Names::SpecialEffects)], "false");
    EXPECT_EQ(Settings::settingsPositionsCount, 15);
}

TEST_F(SettingsTest, AShortListKeepsWhatItHoldsAndIsCompletedWithDefaults)
{
    struct Case {
        const char* what;
        std::optional<Values> values;
        Names read;
        int expected;
        Values after;
        int warnings; // "Settings hold N values, not 15; the missing ones take their defaults"
    };
    Values fourteen = Defaults();
    fourteen.pop_back();
    for (auto& entry : fourteen) {
        // A text that most rows refuse, the bools among them. These entries are still expected to
        // be "7" afterwards, because a read completes the whole list but repairs only the entry it
        // was asked for. LaunchCounter is the last of the fourteen and accepts 7.
        entry = "7";
    }
    Values fourteenAfter = fourteen;
    fourteenAfter.push_back("0");
    Values oneAfter = Defaults();
    // The "3" stands in the place of Vibrations, which is no bool, and it stays because the read
    // is of MasterVolume.
    oneAfter[0] = "3";
    const Case cases[] = {
        {"no list: a new record", std::nullopt, Names::LaunchCounter, 0, Defaults(), 0},
        {"empty list", Values{}, Names::Tempo, 120, Defaults(), 1},
        {"14 entries", fourteen, Names::LaunchCounter, 7, fourteenAfter, 1},
        {"1 entry, a float read", Values{"3"}, Names::MasterVolume, 0, oneAfter, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        Settings record;
        // Assigning the list raises no event, so the single entry expected below comes from the
        // read.
        record.values = c.values;
        ChangeListener listener(record);
        EXPECT_EQ(c.read == Names::MasterVolume ? static_cast<int>(record.GetFloatValue(c.read))
                                                : record.GetIntValue(c.read),
                  c.expected);
        EXPECT_EQ(record.values, c.after);
        ASSERT_EQ(listener.seen.size(), 1u) << "the completion is announced, and so stored, once";
        EXPECT_EQ(listener.seen[0], c.after);
        // An absent list counts as 0 here, which gives the same message as an empty one. The
        // expected number of warnings tells the two apart: none for the first, one for the second.
        const auto size = c.values ? c.values->size() : 0u;
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning,
                            "Settings hold " + std::to_string(size) +
                                " values, not 15; the missing ones take their defaults"),
                  c.warnings);
        // The total equals the count of the one message, so no other warning was logged.
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.warnings);
    }
}

TEST_F(SettingsTest, ANumberTakesItsDefaultWithAWarningThatNamesItOnlyWhenItCannotBeRead)
{
    struct Case {
        Names name;
        std::optional<std::string> text;
        std::optional<float> expected; // none: unreadable, the read gives the default
    };
    // Blanks around a number and a leading plus are accepted. A text can fail by its form, such as
    // "12abc" or "0,5", by the limits of its type, such as 2147483648 or "1e999", or by its row's
    // range: "-12" is a whole number but below the lowest tempo of 40, and "10.001" is just above
    // the loudest volume of 10.
    const Case cases[] = {
        {Names::Tempo, "120", 120},
        {Names::Tempo, " 70 ", 70},
        {Names::Tempo, "+50", 50},
        {Names::Tempo, "-12", {}},
        {Names::LaunchCounter, "2147483647", 2147483647.0f},
        {Names::LaunchCounter, "-2147483648", {}},
        {Names::Tempo, "120.5", {}},
        {Names::Tempo, "1e2", {}},
        {Names::Tempo, "", {}},
        {Names::Tempo, std::nullopt, {}},
        {Names::Tempo, "abc", {}},
        {Names::Tempo, "12abc", {}},
        {Names::LaunchCounter, "2147483648", {}},
        {Names::Tempo, "+-3", {}},
        {Names::Tempo, "+", {}},
        {Names::LaunchCounter, "41.5", {}},
        {Names::LaunchCounter, "99999999999999999999", {}},
        {Names::SoloModeGuiState, "1\xEF\xBF\xBF", {}}, // what the XML reader makes of "1&#0;"
        {Names::MasterVolume, "0", 0.0f},
        {Names::MasterVolume, "-12", -12.0f},
        {Names::MasterVolume, "0.5", 0.5f},
        {Names::MasterVolume, "10.001", {}},
        {Names::MasterVolume, " -3.25 ", -3.25f},
        {Names::MasterVolume, "+1.5", 1.5f},
        {Names::MasterVolume, "1e-3", 0.001f},
        {Names::GuitarVolume, "abc", {}},
        {Names::GuitarVolume, "0,5", {}},
        {Names::GuitarVolume, "", {}},
        {Names::GuitarVolume, std::nullopt, {}},
        {Names::GuitarVolume, "1e999", {}},
        {Names::MasterVolume, "nan", {}},
        {Names::MasterVolume, "inf", {}},
        {Names::MasterVolume, "-infinity", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(Settings::ValueName(c.name)) + " " + c.text.value_or("<nil>"));
        log.Clear();
        Settings record = WithValue(c.name, c.text);
        (*record.values)[static_cast<std::size_t>(Names::Vibrations)] = "true"; // stays whatever happens
        // Copied after the case's text is in place. A readable entry is therefore expected back
        // exactly as it was, so " 70 " keeps its blanks and a read does not tidy what it can
        // understand.
        Values expectedValues = *record.values;
        const auto index = static_cast<std::size_t>(c.name);
        const std::string fallback(Settings::DefaultValues(false)[index]);
        if (!c.expected) {
            expectedValues[index] = fallback;
        }
        ChangeListener listener(record);

        const bool isFloat = c.name == Names::MasterVolume || c.name == Names::GuitarVolume;
        // Both kinds are compared as floats. The largest count, 2147483647, has no exact float and
        // becomes 2147483648, but the expected value is rounded in the same way, so the comparison
        // holds.
        const float read = isFloat ? record.GetFloatValue(c.name) : static_cast<float>(record.GetIntValue(c.name));
        // Tempo is the row that proves this, with its default of 120; for the volumes and the
        // counter the default is itself 0.
        EXPECT_EQ(read, c.expected.value_or(std::stof(fallback))) << "the default, not 0";
        EXPECT_EQ(record.values, expectedValues);
        EXPECT_EQ(listener.seen.size(), c.expected ? 0u : 1u);
        if (c.expected) {
            EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 0);
        } else {
            std::string shown = c.text ? "\"" + *c.text + "\"" : "(nil)";
            // The mark is the character U+FFFF, three bytes long in UTF-8. The log shows it as
            // "&#0;", so the expected message has those three bytes replaced before it is
            // compared.
            if (const auto mark = shown.find("\xEF\xBF\xBF"); mark != std::string::npos) {
                shown.replace(mark, 3, "&#0;");
            }
            EXPECT_EQ(log.Count(Platform::LogLevel::Warning,
                                "Settings value " + std::string(Settings::ValueName(c.name)) + " " + shown +
                                    " cannot be read as " + Settings::StoredValueOf(c.name).Described() +
                                    "; it takes its default \"" + fallback + "\""),
                      1);
            EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
        }
    }
}

// Every row of the table: both ends of its range (or two of its allowed texts) are kept, a value out of
// range and one of the wrong kind each take the default with a warning, and every other value keeps
// what it held (none of them its default).
TEST_F(SettingsTest, EveryStoredValueKeepsWhatItsRowAllowsAndTakesItsDefaultOtherwise)
{
    Values user = {"true",  "false",         "false", "2", "-6",    "-3.5", "false", "Light",
                   "false", "SoloModeScene", "90",    "1", "false", "41",   "2"};
    ASSERT_EQ(user.size(), 15u);
    // Needed for the check that neighbours stay as they are: if an entry already held its default,
    // a mistaken reset of it would go unnoticed.
    for (std::size_t i = 0; i < user.size(); ++i) {
        ASSERT_NE(user[i], Defaults()[i]) << i;
    }
    struct Case {
        Names name;
        const char* text;
        bool kept;
    };
    // Refused numbers often lie just past an end, such as 39 and 201 for a tempo of 40 to 200, or
    // -80.5 for a volume. SpecialEffects takes both a number from 0 to 3 and the two bool texts.
    // Texts are compared with their case, so "fuzz" is refused where "Fuzz" is kept, and a bool
    // row does not take "1" for true.
    const Case cases[] = {
        {Names::Vibrations, "true", true},
        {Names::Vibrations, "false", true},
        {Names::Vibrations, "yes", false},
        {Names::Vibrations, "1", false},
        {Names::StringPull, "true", true},
        {Names::StringPull, "false", true},
        {Names::StringPull, "False", false},
        {Names::StringPull, "0", false},
        {Names::FretSoundNames, "true", true},
        {Names::FretSoundNames, "false", true},
        {Names::FretSoundNames, "on", false},
        {Names::FretSoundNames, "2", false},
        {Names::SpecialEffects, "0", true},
        {Names::SpecialEffects, "3", true},
        {Names::SpecialEffects, "true", true},
        {Names::SpecialEffects, "false", true},
        {Names::SpecialEffects, "4", false},
        {Names::SpecialEffects, "-1", false},
        {Names::SpecialEffects, "all", false},
        {Names::MasterVolume, "-80", true},
        {Names::MasterVolume, "10", true},
        {Names::MasterVolume, "1e30", false},
        {Names::MasterVolume, "-80.5", false},
        {Names::MasterVolume, "loud", false},
        {Names::GuitarVolume, "-80", true},
        {Names::GuitarVolume, "10", true},
        {Names::GuitarVolume, "30", false},
        {Names::GuitarVolume, "1e6", false},
        {Names::GuitarVolume, "0,5", false},
        {Names::Metronome, "true", true},
        {Names::Metronome, "false", true},
        {Names::Metronome, "yes", false},
        {Names::Metronome, "", false},
        {Names::GuitarSounds, "Fuzz", true},
        {Names::GuitarSounds, "Light", true},
        {Names::GuitarSounds, "NoSuchPackage", false},
        {Names::GuitarSounds, "fuzz", false},
        {Names::GuitarSounds, "1", false},
        {Names::StringSlideSounds, "true", true},
        {Names::StringSlideSounds, "false", true},
        {Names::StringSlideSounds, "maybe", false},
        {Names::StringSlideSounds, "-1", false},
        {Names::LastOpenMode, "SoloModeScene", true},
        {Names::LastOpenMode, "CreditsScene", true},
        {Names::LastOpenMode, "BogusScene", false},
        {Names::LastOpenMode, "0", false},
        {Names::Tempo, "40", true},
        {Names::Tempo, "200", true},
        {Names::Tempo, "0", false},
        {Names::Tempo, "-5", false},
        {Names::Tempo, "201", false},
        {Names::Tempo, "39", false},
        {Names::Tempo, "120.5", false},
        {Names::SoloModeGuiState, "0", true},
        {Names::SoloModeGuiState, "1", true},
        {Names::SoloModeGuiState, "-1", false},
        {Names::SoloModeGuiState, "7", false},
        {Names::SoloModeGuiState, "true", false},
        {Names::ChordModeChordsSlideSounds, "true", true},
        {Names::ChordModeChordsSlideSounds, "false", true},
        {Names::ChordModeChordsSlideSounds, "yes", false},
        {Names::ChordModeChordsSlideSounds, "1", false},
        {Names::LaunchCounter, "0", true},
        {Names::LaunchCounter, "2147483647", true},
        {Names::LaunchCounter, "-1", false},
        {Names::LaunchCounter, "-2147483648", false},
        {Names::LaunchCounter, "41.5", false},
        {Names::RateUSPopUpStates, "0", true},
        {Names::RateUSPopUpStates, "3", true},
        {Names::RateUSPopUpStates, "99", false},
        {Names::RateUSPopUpStates, "-1", false},
        {Names::RateUSPopUpStates, "two", false},
    };
    // Counted for each row, so that a row added to the table without enough cases makes the test
    // fail at the end.
    std::array<int, Settings::settingsPositionsCount> kept{}, refused{};
    for (const auto& c : cases) {
        const auto index = static_cast<std::size_t>(c.name);
        SCOPED_TRACE(std::string(Settings::ValueName(c.name)) + " \"" + c.text + "\"");
        // Chooses one of the two arrays first and then raises the entry of this row in it.
        ++(c.kept ? kept : refused)[index];
        log.Clear();
        Settings record;
        record.values = user;
        (*record.values)[index] = c.text;
        ChangeListener listener(record);

        Values expected = user;
        expected[index] = c.kept ? std::string(c.text) : *Defaults()[index];
        // The text read is used for every row, numbers and bools included, so the rule of the row
        // is applied whatever type the caller asks for.
        EXPECT_EQ(record.GetStringValue(c.name), expected[index]);
        EXPECT_EQ(record.values, expected) << "every other value stays";
        EXPECT_EQ(listener.seen.size(), c.kept ? 0u : 1u) << "a repair is announced, and so stored, once";
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.kept ? 0 : 1);
        if (!c.kept) {
            EXPECT_EQ(log.Count(Platform::LogLevel::Warning,
                                "Settings value " + std::string(Settings::ValueName(c.name)) + " \"" + c.text +
                                    "\" cannot be read as " + Settings::StoredValueOf(c.name).Described() +
                                    "; it takes its default \"" + *expected[index] + "\""),
                      1);
        }
        // Goes over the whole list, unlike the read above. It finds nothing because the user's
        // values are all valid and the one refused entry already holds its default.
        EXPECT_FALSE(record.RepairValues()) << "nothing else needed a repair";
    }
    for (int i = 0; i < Settings::settingsPositionsCount; ++i) {
        SCOPED_TRACE(Settings::ValueName(static_cast<Names>(i)));
        EXPECT_GE(kept[static_cast<std::size_t>(i)], 2) << "both ends of every row";
        EXPECT_GE(refused[static_cast<std::size_t>(i)], 2) << "out of range and of the wrong kind, for every row";
    }
}

TEST_F(SettingsTest, AWriteTheTableRefusesIsRefusedWithAnErrorAndChangesNothing)
{
    struct Case {
        // Plain function pointers, so the lambdas capture nothing and get the record as their
        // argument. Each one picks the SetValue overload by the type it passes.
        void (*write)(Settings&);
        const char* line;
    };
    const Case cases[] = {
        {[](Settings& s) { s.SetValue(Names::Tempo, 0); },
         "Settings value Tempo cannot be set to \"0\", not a whole number from 40 to 200; it keeps its value"},
        {[](Settings& s) { s.SetValue(Names::SoloModeGuiState, 2); },
         "Settings value SoloModeGuiState cannot be set to \"2\", not a whole number from 0 to 1; it keeps its value"},
        {[](Settings& s) { s.SetValue(Names::GuitarVolume, 30.0f); },
         "Settings value GuitarVolume cannot be set to \"30\", not a number from -80 to 10; it keeps its value"},
        {[](Settings& s) { s.SetValue(Names::GuitarSounds, "NoSuchPackage"); },
         "Settings value GuitarSounds cannot be set to \"NoSuchPackage\", not \"Fuzz\" or \"Light\"; it keeps its "
         "value"},
        {[](Settings& s) { s.SetValue(Names::Metronome, std::int32_t{1}); },
         "Settings value Metronome cannot be set to \"1\", not \"true\" or \"false\"; it keeps its value"},
    };
    // The message carries the text that would have been stored, which is why the float 30 appears
    // as "30". The integer 1 for Metronome is refused and not turned into "true": the type passed
    // to SetValue does not change what the row allows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        log.Clear();
        Settings record = WithDefaults();
        ChangeListener listener(record);
        c.write(record);
        EXPECT_EQ(record.values, Defaults());
        EXPECT_TRUE(listener.seen.empty());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error, c.line), 1);
    }
}

TEST_F(SettingsTest, RepairingAWholeRecordKeepsEveryReadableValueAndAnnouncesNothing)
{
    Settings record = WithDefaults();
    // Works on a copy, which also serves as the base of the expected list. Two entries,
    // "SoloModeScene" and "41", are valid but not defaults and must come through; "95.5" is within
    // the tempo's range but not a whole number.
    Values stored = *record.values;
    stored[static_cast<std::size_t>(Names::Vibrations)] = "maybe";
    stored[static_cast<std::size_t>(Names::GuitarSounds)] = std::nullopt;
    stored[static_cast<std::size_t>(Names::LastOpenMode)] = "SoloModeScene";
    stored[static_cast<std::size_t>(Names::MasterVolume)] = "abc";
    stored[static_cast<std::size_t>(Names::LaunchCounter)] = "41";
    stored[static_cast<std::size_t>(Names::Tempo)] = "95.5";
    stored.pop_back();
    record.values = stored;
    ChangeListener listener(record);

    // True means that something was changed. Unlike a repair made by a read, this one raises no
    // event, so a caller that wants the result stored has to act on the return value.
    EXPECT_TRUE(record.RepairValues());
    Values expected = stored;
    expected[static_cast<std::size_t>(Names::Vibrations)] = "false";
    expected[static_cast<std::size_t>(Names::GuitarSounds)] = "Fuzz";
    expected[static_cast<std::size_t>(Names::MasterVolume)] = "0";
    expected[static_cast<std::size_t>(Names::Tempo)] = "120";
    expected.push_back("0");
    EXPECT_EQ(record.values, expected);
    EXPECT_TRUE(listener.seen.empty());
    // One for each of the four replaced entries, Vibrations, GuitarSounds, MasterVolume and Tempo,
    // and one for the list being a value short.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 5);
    EXPECT_FALSE(record.RepairValues()) << "a repaired record needs nothing more";
    // A record without a list is left alone and reported as unchanged, so false does not mean that
    // the values are present.
    EXPECT_FALSE(Settings{}.RepairValues()) << "a new record gets its defaults at the first read";
}

TEST_F(SettingsTest, AFloatThatIsNotFiniteIsRefusedWithAnErrorThatNamesIt)
{
    Settings record = WithValue(Names::MasterVolume, "-6");
    ChangeListener listener(record);
    record.SetValue(Names::MasterVolume, std::numeric_limits<float>::quiet_NaN());
    record.SetValue(Names::MasterVolume, std::numeric_limits<float>::infinity());
    // This read would itself repair an unreadable text and raise the event. Both "-6" here and the
    // empty listener below therefore show that neither write reached the list.
    EXPECT_EQ(record.GetStringValue(Names::MasterVolume), "-6");
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Error, "Settings value MasterVolume cannot be set to nan; it keeps its value"),
        1);
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Error, "Settings value MasterVolume cannot be set to inf; it keeps its value"),
        1);
}

TEST_F(SettingsTest, OnlyTheExactTextsTrueAndFalseAreBools)
{
    // StringPull is used because its default is "true". A refused text then reads as true whatever
    // it seems to say, so "1" gives true by way of the default; the repaired column tells this
    // apart from a real "true".
    struct Case {
        std::optional<std::string> text;
        bool expected;
        bool repaired; // takes StringPull's default "true"
    };
    const Case cases[] = {{"true", true, false}, {"false", false, false},   {"True", true, true},
                          {"TRUE", true, true},  {"1", true, true},         {" true", true, true},
                          {"", true, true},      {std::nullopt, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<nil>"));
        Settings record = WithValue(Names::StringPull, c.text);
        ChangeListener listener(record);
        EXPECT_EQ(record.GetBoolValue(Names::StringPull), c.expected);
        EXPECT_EQ(listener.seen.size(), c.repaired ? 1u : 0u) << "a repair is announced, and so stored, once";
    }
}

TEST_F(SettingsTest, BoolAndTextReadsOfARecordWithoutValuesResetIt)
{
    // Two records are needed, since the first read fills the list and a second read of the same
    // record would find it complete.
    Settings forBool;
    EXPECT_TRUE(forBool.GetBoolValue(Names::StringPull));
    EXPECT_EQ(forBool.values, Defaults());

    Settings forText;
    EXPECT_EQ(forText.GetStringValue(Names::GuitarSounds), "Fuzz");
    EXPECT_EQ(forText.values, Defaults());
}

TEST_F(SettingsTest, BoolAndTextReadsCompleteAShortListAndRepairWhatTheTableRefuses)
{
    Settings record;
    // The first read completes the list and logs one warning. The "x" stays until StringPull
    // itself is read, which logs the second; the remaining reads find defaults and add none.
    record.values = Values{"true", "x"};
    EXPECT_TRUE(record.GetBoolValue(Names::Vibrations));
    EXPECT_EQ(record.GetStringValue(Names::StringPull), "true") << "\"x\" is no bool: the default";
    EXPECT_EQ(record.GetStringValue(Names::LastOpenMode), "ChordModeScene");
    EXPECT_TRUE(record.GetBoolValue(Names::Metronome)) << "the completed entries hold their defaults";
    EXPECT_EQ(record.values->size(), 15u);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 2);
}

TEST_F(SettingsTest, EachSetValueWritesItsTextAndRaisesTheEventOnce)
{
    struct Case {
        const char* what;
        void (*write)(Settings&);
        Names name;
        const char* text;
    };
    // The literal has a case of its own because C++ prefers turning a character pointer into a
    // bool over building a string from it. Without an overload that takes literals,
    // "SoloModeScene" would be stored as "true".
    const Case cases[] = {
        {"bool true", [](Settings& s) { s.SetValue(Names::Vibrations, true); }, Names::Vibrations, "true"},
        {"bool false", [](Settings& s) { s.SetValue(Names::StringPull, false); }, Names::StringPull, "false"},
        {"int", [](Settings& s) { s.SetValue(Names::Tempo, 90); }, Names::Tempo, "90"},
        {"float", [](Settings& s) { s.SetValue(Names::GuitarVolume, -12.0f); }, Names::GuitarVolume, "-12"},
        {"float fraction", [](Settings& s) { s.SetValue(Names::MasterVolume, -0.5f); }, Names::MasterVolume, "-0.5"},
        {"literal", [](Settings& s) { s.SetValue(Names::LastOpenMode, "SoloModeScene"); }, Names::LastOpenMode,
         "SoloModeScene"},
        {"text", [](Settings& s) { s.SetValue(Names::GuitarSounds, std::string("Light")); }, Names::GuitarSounds,
         "Light"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings record = WithDefaults();
        ChangeListener listener(record);
        c.write(record);
        ASSERT_EQ(listener.seen.size(), 1u);
        // The copy was taken inside the event, so the text must be in the list before the event is
        // raised; a listener that stores the record depends on that order.
        EXPECT_EQ(listener.seen[0][static_cast<std::size_t>(c.name)], c.text) << "listeners see the new value";
        EXPECT_EQ(record.GetStringValue(c.name), c.text);
    }
}

TEST_F(SettingsTest, AResetRaisesTheEventOnceWithEveryDefaultInPlace)
{
    Settings record = WithValue(Names::Tempo, "80");
    ChangeListener listener(record);
    record.ResetSettings();
    // A reset that wrote its entries one at a time through SetValue would announce each of them.
    // One entry that already holds every default shows that the list is replaced first and
    // announced afterwards.
    ASSERT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(listener.seen[0], Defaults());
}

TEST_F(SettingsTest, AWriteToARecordWithoutValuesCompletesItFirst)
{
    Settings record;
    ChangeListener listener(record);
    // Filling the list and writing the tempo happen in one call, and the event is raised for the
    // two together. The reads below add no entry, because the list is complete by then.
    record.SetValue(Names::Tempo, 90);
    EXPECT_EQ(record.GetIntValue(Names::Tempo), 90);
    EXPECT_EQ(record.GetStringValue(Names::GuitarSounds), "Fuzz");
    EXPECT_EQ(listener.seen.size(), 1u) << "one write, one announcement";
}

TEST_F(SettingsTest, AWriteToAShortListKeepsTheValuesItHolds)
{
    Settings record = WithValue(Names::Tempo, "80");
    // Drops the last entry, RateUSPopUpStates. The write must add its default without resetting
    // the rest, or the tempo of 80 would go back to 120.
    record.values->resize(14);
    ChangeListener listener(record);
    record.SetValue(Names::Vibrations, true);
    EXPECT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(record.GetStringValue(Names::Tempo), "80");
    EXPECT_EQ(record.GetStringValue(Names::RateUSPopUpStates), "0") << "the missing entry gets its default";
    EXPECT_TRUE(record.GetBoolValue(Names::Vibrations));
}

TEST_F(SettingsTest, FloatsAreWrittenInTheirShortestFormAndReadBackExactly)
{
    EXPECT_EQ(Settings::FloatToText(0.0f), "0");
    EXPECT_EQ(Settings::FloatToText(-12.0f), "-12");
    EXPECT_EQ(Settings::FloatToText(0.5f), "0.5");
    EXPECT_EQ(Settings::FloatToText(0.1f), "0.1");
    EXPECT_EQ(Settings::FloatToText(-80.0f), "-80");

    // Random bit patterns reach very small and very large numbers and both signs, which random
    // values from a range would mostly miss. The fixed seed makes a failure repeatable. The
    // conversions know nothing of a row's limits, so numbers far outside the volume range must
    // also pass.
    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        const float value = std::bit_cast<float>(bits(random));
        // Infinity and NaN are left out, since the record does not take them as numbers. They do
        // not count towards the 20000.
        if (!std::isfinite(value)) {
            continue;
        }
        ++checked;
        const auto text = Settings::FloatToText(value);
        const auto back = Settings::ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Compares bits and not values, because -0.0 equals 0.0 as a float although the two must
        // stay apart in the text.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST_F(SettingsTest, TheTickHandlerStoresATickButtonsStateAndIgnoresOtherSenders)
{
    using Quorvel::QuorvelGUI::BUTTON_STATE;
    auto object = Platform::GameObject::Create("buttons");
    auto& tick = object->AddComponent<Quorvel::QuorvelGUI::UIButtonSettingsTick>();
    // Tells the handler which entry the button stands for; the state of the button supplies the
    // value.
    tick.settingsValueName = Names::FretSoundNames;
    auto& other = object->AddComponent<Quorvel::QuorvelGUI::UIButtonClick>();

    Settings record = WithDefaults();
    ChangeListener listener(record);
    // A missing sender and a sender of another button type are both passed over without a write,
    // so the handler must check what it was given before using it.
    record.UIButtonSettingsTickHandler(nullptr);
    record.UIButtonSettingsTickHandler(&other);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(record.values, Defaults());

    // NORMAL comes first because FretSoundNames starts as "true". Each pass therefore changes the
    // stored text and cannot pass on a value left from before.
    const std::pair<BUTTON_STATE, const char*> cases[] = {{BUTTON_STATE::NORMAL, "false"},
                                                          {BUTTON_STATE::ENABLE, "true"}};
    for (const auto& [state, stored] : cases) {
        SCOPED_TRACE(stored);
        listener.seen.clear();
        tick.state(state);
        record.UIButtonSettingsTickHandler(&tick);
        EXPECT_EQ(record.GetStringValue(Names::FretSoundNames), stored);
        EXPECT_EQ(listener.seen.size(), 1u);
    }
}

// ----------------------------------------------------------------------------------- stored form

TEST_F(SettingsTest, AFreshRecordIsWrittenInTheStoredForm)
{
    Settings record = WithDefaults();
    // Goes through SetValue, while the missing text for GuitarSounds is put straight into the list
    // on the next line, since it would not pass that row's check.
    record.SetValue(Names::LaunchCounter, 1);
    (*record.values)[static_cast<std::size_t>(Names::GuitarSounds)] = std::nullopt;

    // Compared character by character, including the indentation, the order of the elements and
    // the newline at the end. An entry without a text is written as a nil element and not left
    // out, because an entry is known only by its place: dropping it would move every later value
    // up by one.
    EXPECT_EQ(SerializationExtensions::XmlSerialize(record),
              R"(<?xml version="1.0" encoding="utf-16"?>
<Settings xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <currentLanguage>English</currentLanguage>
  <values>
    <string>false</string>
    <string>true</string>
    <string>true</string>
    <string>true</string>
    <string>0</string>
    <string>0</string>
    <string>true</string>
    <string xsi:nil="true" />
    <string>true</string>
    <string>ChordModeScene</string>
    <string>120</string>
    <string>0</string>
    <string>true</string>
    <string>1</string>
    <string>0</string>
  </values>
  <lowMemory>false</lowMemory>
</Settings>
)");
}

TEST_F(SettingsTest, ARecordWithoutValuesLeavesTheListOut)
{
    // The values element is missing altogether. An empty element would read back as an empty list,
    // which is a different state.
    EXPECT_EQ(SerializationExtensions::XmlSerialize(Settings{}),
              R"(<?xml version="1.0" encoding="utf-16"?>
<Settings xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <currentLanguage>English</currentLanguage>
  <lowMemory>false</lowMemory>
</Settings>
)");
}

TEST_F(SettingsTest, TheStoredFormReadsBackToTheSameRecord)
{
    // The entries put in next are not valid for their rows, and writing and reading must leave
    // them as they are. No text, an empty text and a text of blanks must also remain three
    // different things, and the markup characters have to be escaped.
    Settings record = WithDefaults();
    (*record.values)[0] = std::nullopt;
    (*record.values)[1] = "  ";
    (*record.values)[2] = "a < b & \"c\"";
    (*record.values)[3] = "";
    // A list longer than the table is neither cut nor refused, so the extra entry has to survive
    // the round trip.
    record.values->push_back("a sixteenth entry is kept");
    record.lowMemory = true;
    record.currentLanguage = Quorvel::Utils::Localization::SystemLanguage::German;

    const auto back =
        SerializationExtensions::XmlDeserializeFromString<Settings>(SerializationExtensions::XmlSerialize(record));
    EXPECT_EQ(back.values, record.values);
    EXPECT_TRUE(back.lowMemory);
    EXPECT_EQ(back.currentLanguage, Quorvel::Utils::Localization::SystemLanguage::German);
}

TEST_F(SettingsTest, ReadingToleratesLayoutAndMissingElements)
{
    struct Case {
        const char* what;
        const char* text;
        std::optional<Values> values;
        bool lowMemory;
    };
    // The root alone gives no list, while a values element with nothing but blanks in it gives an
    // empty one. The nil mark is understood even though the root does not declare its prefix, and
    // unknown elements are skipped both beside the list and inside it.
    const Case cases[] = {
        {"only the root", "<Settings/>", std::nullopt, false},
        {"no declaration, one line",
         R"(<Settings><values><string>true</string><string xsi:nil="true"/></values>)"
         R"(<lowMemory>true</lowMemory></Settings>)",
         Values{"true", std::nullopt}, true},
        {"loose layout and an empty list",
         "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n\n  <Settings>\n\t<values>\n\n</values>\n"
         "  <lowMemory> false </lowMemory>\n\n</Settings>  ",
         Values{}, false},
        {"unknown elements are skipped",
         "<Settings><theme>dark</theme><values><string>1</string><other>x</other></values></Settings>", Values{"1"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto record = SerializationExtensions::XmlDeserializeFromString<Settings>(c.text);
        // None of the texts has a language element, so the record keeps the one it was created
        // with.
        EXPECT_EQ(record.currentLanguage, Quorvel::Utils::Localization::SystemLanguage::English);
        EXPECT_EQ(record.values, c.values);
        EXPECT_EQ(record.lowMemory, c.lowMemory);
    }
}

TEST_F(SettingsTest, ReadingRefusesOnlyTextThatIsNoSettingsRecord)
{
    // An empty text, a bare word, elements left open, and sound XML with another root. These throw
    // and do not yield a default record, so a caller can tell an unusable text from a record that
    // merely lacks some elements.
    const char* const texts[] = {
        "",
        "Settings",
        "<Settings><values>",
        "<UserChordsData><chords/></UserChordsData>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SerializationExtensions::XmlDeserializeFromString<Settings>(text), XmlSerializationError);
    }
}

TEST_F(SettingsTest, AnElementItsFieldCannotTakeKeepsTheNewRecordValueWithAWarningThatNamesIt)
{
    struct Case {
        const char* element;
        const char* warning;
    };
    // A nil language is reported as an empty text, and a zero character is shown in the message as
    // "&#0;", as in the warnings for single values.
    const Case cases[] = {
        {"<currentLanguage>Klingon</currentLanguage>",
         "Settings element <currentLanguage> \"Klingon\" is not a language; English is used"},
        {"<currentLanguage xsi:nil=\"true\" />",
         "Settings element <currentLanguage> \"\" is not a language; English is used"},
        {"<lowMemory>maybe</lowMemory>", "Settings element <lowMemory> \"maybe\" is not true or false; false is used"},
        {"<lowMemory>tr&#0;ue</lowMemory>",
         "Settings element <lowMemory> \"tr&#0;ue\" is not true or false; false is used"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        log.Clear();
        // The list stands before the faulty element, so the values already read must survive the
        // warning and reading must go on to the end of the record.
        const auto record = SerializationExtensions::XmlDeserializeFromString<Settings>(
            std::string("<Settings><values><string>5</string><string>x</string></values>") + c.element + "</Settings>");
        EXPECT_EQ(record.currentLanguage, Quorvel::Utils::Localization::SystemLanguage::English);
        EXPECT_FALSE(record.lowMemory);
        // Neither "5" nor "x" is a bool, as the first two rows require, yet both stay and cause no
        // warning. Reading the XML only fills the fields; the rows are applied later, by a read of
        // the value or by RepairValues.
        EXPECT_EQ(record.values, (Values{"5", "x"})) << "the values stay";
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, c.warning), 1);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
    }
}

} // namespace
} // namespace SettingsTest
