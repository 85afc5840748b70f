/*
 * Pins down the rules of the settings record, which keeps its values as a list of optional texts
 * indexed by name. A typed read first completes a missing or short list and, for numbers, replaces
 * a text it can't parse with the default. A write changes one entry and raises a static event,
 * which is how the rest of the program learns of it. ChangeListener records these events, so tests
 * can tell a silent change from an announced one. The last part covers the XML form and how
 * tolerant its reader is.
 */
#include "app/Settings.h"
#include "app/SerializationExtensions.h"
#include "support/EngineFixture.h"
#include "ui/UIButtonClick.h"
#include "ui/UIButtonSettingsTick.h"

#include <gmock/gmock.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

using Quorvel::Guitar::Settings;
using Quorvel::Utils::SerializationExtensions;
using Quorvel::Utils::XmlSerializationError;
using Names = Settings::SettingsValuesNames;
using Values = std::vector<std::optional<std::string>>;
using ::testing::ElementsAre;

namespace {

// Turns the fixed list of default texts into the type the record holds, so whole lists can be
// compared with ==.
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
    // The event belongs to the class and not to one record, so changes to other records are
    // counted here too. Tests therefore create the listener after they have prepared their record.
    explicit ChangeListener(const Settings& record) : record_(record)
    {
        // The event passes no arguments, so the values are read from the record at the moment of
        // the call. The copy shows whether a change was already in place when it was announced.
        id_ = Settings::OnSettingsChange.AddFunction([this] { seen.push_back(record_.values.value_or(Values{})); });
    }
    // The event outlives the listener and would otherwise call into a destroyed object.
    ~ChangeListener() { Settings::OnSettingsChange.RemoveFunction(id_); }
    // The registered function holds `this`, so a copy would not be registered itself, yet would
    // remove the original's function when it is destroyed.
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

    // One entry for each announcement, so its size is the number of events.
    std::vector<Values> seen;

private:
    // Only a reference, so the record has to be declared before the listener and outlive it.
    const Settings& record_;
    int id_ = 0;
};

Settings WithDefaults()
{
    Settings record;
    // This raises the event itself, one more reason to attach a listener only afterwards.
    record.ResetSettings();
    return record;
}

Settings WithValue(Names name, std::optional<std::string> text)
{
    // The entry is written directly and not through SetValue, so it can hold no text at all or
    // text that no write would produce, and nothing is announced.
    Settings record = WithDefaults();
    (*record.values)[static_cast<std::size_t>(name)] = std::move(text);
    return record;
}

} // namespace

// The record's rules need no engine objects, but the application manager's flag is looked up through
// the engine, so each case runs with one.
class SettingsTest : public TestSupport::EngineFixture { };

TEST_F(SettingsTest, ANewRecordIsEnglishWithNoValues)
{
    const Settings record;
    EXPECT_EQ(record.currentLanguage, Quorvel::Utils::Localization::SystemLanguage::English);
    // The defaults are not filled in on construction but at the first read or write, so "no list"
    // remains a state of its own.
    EXPECT_FALSE(record.values.has_value());
    EXPECT_FALSE(record.lowMemory);
}

TEST_F(SettingsTest, DefaultsFollowTheIndexOrder)
{
    const auto defaults = Settings::DefaultValues(false);
    // A stored list has no names in it, only positions, so a changed order here would give
    // existing records another meaning.
    EXPECT_THAT(defaults,
                ElementsAre("false", "true", "true", "true", "0", "0", "true", "Fuzz", "true", "ChordModeScene", "120",
                            "0", "true", "0", "0"));
    // The argument affects the special effects, which default to false when it is true.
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
    // Every entry kept is "7", a text that is no default, so a completion that reset the whole
    // list would show. The added fifteenth entry is the default "0".
    Values fourteen = Defaults();
    fourteen.pop_back();
    for (auto& entry : fourteen) {
        entry = "7";
    }
    Values fourteenAfter = fourteen;
    fourteenAfter.push_back("0");
    Values oneAfter = Defaults();
    oneAfter[0] = "3";
    // A missing list is the normal state of a new record and draws no warning, while an empty one
    // counts as a stored list that is too short. In the last row the text "3" stays at index 0 and
    // the other 14 entries are added.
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
        record.values = c.values;
        ChangeListener listener(record);
        // The master volume is read as a float and the rest as integers. Both kinds of read have
        // to complete the list first.
        EXPECT_EQ(c.read == Names::MasterVolume ? static_cast<int>(record.GetFloatValue(c.read))
                                                : record.GetIntValue(c.read),
                  c.expected);
        EXPECT_EQ(record.values, c.after);
        // An assert and not an expect, since the next line reads the first entry.
        ASSERT_EQ(listener.seen.size(), 1u) << "the completion is announced, and so stored, once";
        EXPECT_EQ(listener.seen[0], c.after);
        const auto size = c.values ? c.values->size() : 0u;
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning,
                            "Settings hold " + std::to_string(size) +
                                " values, not 15; the missing ones take their defaults"),
                  c.warnings);
        // The total is checked as well, so a second warning with another text can't slip through.
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.warnings);
    }
}

TEST_F(SettingsTest, OnlyAnUnreadableNumberTakesItsDefaultWithAWarningThatNamesIt)
{
    struct Case {
        Names name;
        std::optional<std::string> text;
        std::optional<float> expected; // none: unreadable, the read gives the default
    };
    // An integer may have spaces around it and one sign, and must fit 32 bits: 2147483647 is read
    // and 2147483648 is not. A fraction or an exponent makes it unreadable. Floats accept both of
    // those, but not a comma, a value out of range such as 1e999, nan or infinity.
    const Case cases[] = {
        {Names::Tempo, "120", 120},
        {Names::Tempo, "-12", -12},
        {Names::Tempo, " 7 ", 7},
        {Names::Tempo, "+5", 5},
        {Names::Tempo, "2147483647", 2147483647.0f},
        {Names::Tempo, "-2147483648", static_cast<float>(std::numeric_limits<int>::min())},
        {Names::Tempo, "120.5", {}},
        {Names::Tempo, "1e3", {}},
        {Names::Tempo, "", {}},
        {Names::Tempo, std::nullopt, {}},
        {Names::Tempo, "abc", {}},
        {Names::Tempo, "12abc", {}},
        {Names::Tempo, "2147483648", {}},
        {Names::Tempo, "+-3", {}},
        {Names::LaunchCounter, "41.5", {}},
        {Names::LaunchCounter, "99999999999999999999", {}},
        {Names::SoloModeGuiState, "1\xEF\xBF\xBF", {}}, // what the XML reader makes of "1&#0;"
        {Names::MasterVolume, "0", 0.0f},
        {Names::MasterVolume, "-12", -12.0f},
        {Names::MasterVolume, "0.5", 0.5f},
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
        // Taken before the read and then changed in the one entry that should be replaced, so the
        // comparison below also catches damage to the others.
        Values expectedValues = *record.values;
        const auto index = static_cast<std::size_t>(c.name);
        const std::string fallback(Settings::DefaultValues(false)[index]);
        if (!c.expected) {
            expectedValues[index] = fallback;
        }
        ChangeListener listener(record);

        // These are the names the table reads as floats. A new row with another float setting has
        // to be added here.
        const bool isFloat = c.name == Names::MasterVolume || c.name == Names::GuitarVolume;
        const float read = isFloat ? record.GetFloatValue(c.name) : static_cast<float>(record.GetIntValue(c.name));
        // For the tempo "120.5" the read gives 120, because the default is used in place of the
        // whole text and the number isn't cut down to fit.
        EXPECT_EQ(read, c.expected.value_or(std::stof(fallback))) << "the default, not 0";
        EXPECT_EQ(record.values, expectedValues);
        // A replaced value is announced once. A read that succeeds announces nothing.
        EXPECT_EQ(listener.seen.size(), c.expected ? 0u : 1u);
        if (c.expected) {
            EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 0);
        } else {
            std::string shown = c.text ? "\"" + *c.text + "\"" : "(nil)";
            // The three bytes are U+FFFF in UTF-8. The warning shows that mark in the form it had
            // in the XML, so the text appears as "1&#0;".
            if (const auto mark = shown.find("\xEF\xBF\xBF"); mark != std::string::npos) {
                shown.replace(mark, 3, "&#0;");
            }
            EXPECT_EQ(log.Count(Platform::LogLevel::Warning,
                                "Settings value " + std::string(Settings::ValueName(c.name)) + " " + shown +
                                    " cannot be read; it takes its default \"" + fallback + "\""),
                      1);
            EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
        }
    }
}

TEST_F(SettingsTest, RepairingAWholeRecordKeepsEveryReadableValueAndAnnouncesNothing)
{
    Settings record = WithDefaults();
    Values stored = *record.values;
    // Of the changes made here only two count as damage, the volume "abc" and the tempo "95.5".
    // Any text passes for a bool or a text setting, and so does an entry without text.
    stored[static_cast<std::size_t>(Names::Vibrations)] = "maybe"; // a bool reads it as false: it stays
    stored[static_cast<std::size_t>(Names::GuitarSounds)] = std::nullopt;
    stored[static_cast<std::size_t>(Names::LastOpenMode)] = "SoloModeScene";
    stored[static_cast<std::size_t>(Names::MasterVolume)] = "abc";
    stored[static_cast<std::size_t>(Names::LaunchCounter)] = "41";
    stored[static_cast<std::size_t>(Names::Tempo)] = "95.5";
    // Drops the last entry, so the list has to be completed as well as repaired.
    stored.pop_back();
    record.values = stored;
    ChangeListener listener(record);

    // Unlike a read, this raises no event. The caller learns from the returned true that something
    // changed.
    EXPECT_TRUE(record.RepairValues());
    Values expected = stored;
    expected[static_cast<std::size_t>(Names::MasterVolume)] = "0";
    expected[static_cast<std::size_t>(Names::Tempo)] = "120";
    expected.push_back("0");
    EXPECT_EQ(record.values, expected);
    EXPECT_TRUE(listener.seen.empty());
    // One for the short list, one for the volume and one for the tempo.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 3);
    EXPECT_FALSE(record.RepairValues()) << "a repaired record needs nothing more";
    EXPECT_FALSE(Settings{}.RepairValues()) << "a new record gets its defaults at the first read";
}

TEST_F(SettingsTest, AFloatThatIsNotFiniteIsRefusedWithAnErrorThatNamesIt)
{
    Settings record = WithValue(Names::MasterVolume, "-6");
    ChangeListener listener(record);
    // Neither value could be read back as a number, so the write is refused, the old text stays
    // and no event is raised.
    record.SetValue(Names::MasterVolume, std::numeric_limits<float>::quiet_NaN());
    record.SetValue(Names::MasterVolume, std::numeric_limits<float>::infinity());
    EXPECT_EQ(record.GetStringValue(Names::MasterVolume), "-6");
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Error, "Settings value MasterVolume cannot be set to nan; it keeps its value"),
        1);
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Error, "Settings value MasterVolume cannot be set to inf; it keeps its value"),
        1);
}

TEST_F(SettingsTest, OnlyTheExactTextTrueReadsTrue)
{
    struct Case {
        std::optional<std::string> text;
        bool expected;
    };
    // The comparison allows no other case, no spaces and no 1. All else, even a missing text, is
    // false.
    const Case cases[] = {{"true", true},   {"True", false}, {"TRUE", false},       {"1", false},
                          {" true", false}, {"", false},     {std::nullopt, false}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<nil>"));
        Settings record = WithValue(Names::StringPull, c.text);
        ChangeListener listener(record);
        EXPECT_EQ(record.GetBoolValue(Names::StringPull), c.expected);
        // Bool reads treat odd text as an answer and not as damage, so nothing is replaced or
        // announced, unlike the number reads above.
        EXPECT_TRUE(listener.seen.empty()) << "a bool read never resets a complete record";
    }
}

TEST_F(SettingsTest, BoolAndTextReadsOfARecordWithoutValuesResetIt)
{
    Settings forBool;
    // The default here is true, so this result shows that the list was filled and not just taken
    // as false.
    EXPECT_TRUE(forBool.GetBoolValue(Names::StringPull));
    EXPECT_EQ(forBool.values, Defaults());

    Settings forText;
    EXPECT_EQ(forText.GetStringValue(Names::GuitarSounds), "Fuzz");
    EXPECT_EQ(forText.values, Defaults());
}

TEST_F(SettingsTest, BoolAndTextReadsCompleteAShortListAndTakeAnyText)
{
    Settings record;
    // Two entries, for Vibrations and StringPull. The other 13 have to come from the defaults.
    record.values = Values{"true", "x"};
    EXPECT_TRUE(record.GetBoolValue(Names::Vibrations));
    EXPECT_EQ(record.GetStringValue(Names::StringPull), "x") << "a text read takes any text";
    EXPECT_FALSE(record.GetBoolValue(Names::StringPull));
    EXPECT_EQ(record.GetStringValue(Names::LastOpenMode), "ChordModeScene");
    EXPECT_TRUE(record.GetBoolValue(Names::Metronome)) << "the completed entries hold their defaults";
    EXPECT_EQ(record.values->size(), 15u);
    // Five reads, but only the first finds the list short.
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
}

TEST_F(SettingsTest, EachSetValueWritesItsTextAndRaisesTheEventOnce)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*write)(Settings&);
        Names name;
        const char* text;
    };
    // The literal row matters because a string literal converts to bool more readily than to
    // std::string, so without an overload of its own it would be stored as "true". The fraction
    // row shows that a write doesn't check whether the entry's usual type can read the text.
    const Case cases[] = {
        {"bool true", [](Settings& s) { s.SetValue(Names::Vibrations, true); }, Names::Vibrations, "true"},
        {"bool false", [](Settings& s) { s.SetValue(Names::StringPull, false); }, Names::StringPull, "false"},
        {"int", [](Settings& s) { s.SetValue(Names::Tempo, -90); }, Names::Tempo, "-90"},
        {"float", [](Settings& s) { s.SetValue(Names::GuitarVolume, -12.0f); }, Names::GuitarVolume, "-12"},
        {"float fraction", [](Settings& s) { s.SetValue(Names::Tempo, 0.5f); }, Names::Tempo, "0.5"},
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
        // The copy was made during the event, so the new text must be in place before the event is
        // raised.
        EXPECT_EQ(listener.seen[0][static_cast<std::size_t>(c.name)], c.text) << "listeners see the new value";
        EXPECT_EQ(record.GetStringValue(c.name), c.text);
    }
}

TEST_F(SettingsTest, AResetRaisesTheEventOnceWithEveryDefaultInPlace)
{
    Settings record = WithValue(Names::Tempo, "80");
    ChangeListener listener(record);
    record.ResetSettings();
    // One event for the whole list and not one for each of its 15 entries.
    ASSERT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(listener.seen[0], Defaults());
}

TEST_F(SettingsTest, AWriteToARecordWithoutValuesCompletesItFirst)
{
    Settings record;
    ChangeListener listener(record);
    record.SetValue(Names::Tempo, 90);
    // The completion comes before the write. In the other order the default 120 would overwrite
    // the 90.
    EXPECT_EQ(record.GetIntValue(Names::Tempo), 90);
    EXPECT_EQ(record.GetStringValue(Names::GuitarSounds), "Fuzz");
    // Filling in the defaults is part of the same write and gets no event of its own.
    EXPECT_EQ(listener.seen.size(), 1u) << "one write, one announcement";
}

TEST_F(SettingsTest, AWriteToAShortListKeepsTheValuesItHolds)
{
    Settings record = WithValue(Names::Tempo, "80");
    // Cuts off the last entry, which is the one for RateUSPopUpStates.
    record.values->resize(14);
    ChangeListener listener(record);
    record.SetValue(Names::Vibrations, true);
    EXPECT_EQ(listener.seen.size(), 1u);
    // A reset in place of a completion would turn this back into 120.
    EXPECT_EQ(record.GetStringValue(Names::Tempo), "80");
    EXPECT_EQ(record.GetStringValue(Names::RateUSPopUpStates), "0") << "the missing entry gets its default";
    EXPECT_TRUE(record.GetBoolValue(Names::Vibrations));
}

TEST_F(SettingsTest, FloatsAreWrittenInTheirShortestFormAndReadBackExactly)
{
    // Whole numbers are written without a decimal point, the form an integer read accepts too.
    EXPECT_EQ(Settings::FloatToText(0.0f), "0");
    EXPECT_EQ(Settings::FloatToText(-12.0f), "-12");
    EXPECT_EQ(Settings::FloatToText(0.5f), "0.5");
    EXPECT_EQ(Settings::FloatToText(0.1f), "0.1");
    EXPECT_EQ(Settings::FloatToText(-80.0f), "-80");

    std::mt19937 random(7);
    // Draws from all 32-bit patterns, which reaches very small and very large floats that an even
    // spread over a range of values would hardly hit.
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        const float value = std::bit_cast<float>(bits(random));
        // Not a number and infinity are skipped because ParseFloat refuses them. They don't count
        // towards the 20000.
        if (!std::isfinite(value)) {
            continue;
        }
        ++checked;
        const auto text = Settings::FloatToText(value);
        const auto back = Settings::ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        // Compares the bits because == would take -0 for 0 and miss a lost sign.
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST_F(SettingsTest, TheTickHandlerStoresATickButtonsStateAndIgnoresOtherSenders)
{
    using Quorvel::QuorvelGUI::BUTTON_STATE;
    auto object = Platform::GameObject::Create("buttons");
    auto& tick = object->AddComponent<Quorvel::QuorvelGUI::UIButtonSettingsTick>();
    // The button itself carries the name of the setting it stands for, and that is all the handler
    // needs to find the entry.
    tick.settingsValueName = Names::FretSoundNames;
    auto& other = object->AddComponent<Quorvel::QuorvelGUI::UIButtonClick>();

    Settings record = WithDefaults();
    ChangeListener listener(record);
    // Neither a null sender nor a button of another type may change a value or raise the event.
    record.UIButtonSettingsTickHandler(nullptr);
    record.UIButtonSettingsTickHandler(&other);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(record.values, Defaults());

    // ENABLE is the ticked state and is stored as true, NORMAL as false.
    const std::pair<BUTTON_STATE, const char*> cases[] = {{BUTTON_STATE::NORMAL, "false"},
                                                          {BUTTON_STATE::ENABLE, "true"}};
    for (const auto& [state, stored] : cases) {
        SCOPED_TRACE(stored);
        listener.seen.clear();
        // Setting the state alone stores nothing. The handler called next reads it from the
        // button.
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
    // Makes one entry differ from its default, so the fourteenth string below shows that the list
    // is written in index order.
    record.SetValue(Names::LaunchCounter, 1);
    (*record.values)[static_cast<std::size_t>(Names::GuitarSounds)] = std::nullopt;

    // An entry without text is kept in its place as an empty element marked nil. Leaving it out
    // would shift the entries behind it to the wrong names.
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
    // A record without a list and one with an empty list are different states, and the absent
    // element is what keeps them apart on reading.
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
    // The first four entries hold no text, only spaces, characters that XML has to escape, and
    // empty text. None of them may turn into another on the way back.
    Settings record = WithDefaults();
    (*record.values)[0] = std::nullopt;
    (*record.values)[1] = "  ";
    (*record.values)[2] = "a < b & \"c\"";
    (*record.values)[3] = "";
    // One entry more than there are names. Reading doesn't cut the list to 15.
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
    // Without a values element there is no list, while an empty one gives an empty list. The
    // reader adds no defaults, so the last row keeps its single entry, and the spaces around false
    // are ignored.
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
        EXPECT_EQ(record.currentLanguage, Quorvel::Utils::Localization::SystemLanguage::English);
        EXPECT_EQ(record.values, c.values);
        EXPECT_EQ(record.lowMemory, c.lowMemory);
    }
}

TEST_F(SettingsTest, ReadingRefusesOnlyTextThatIsNoSettingsRecord)
{
    // No text, text without markup, an element left open and a root of another name. Anything less
    // serious is read with warnings or in silence.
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
    // A bad value costs just its own field, which falls back to that of a new record. Once more
    // the null character is shown as "&#0;" in the warning.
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
        // The bad element follows a good list, so the check below can tell whether the values
        // survive it.
        const auto record = SerializationExtensions::XmlDeserializeFromString<Settings>(
            std::string("<Settings><values><string>5</string><string>x</string></values>") + c.element + "</Settings>");
        EXPECT_EQ(record.currentLanguage, Quorvel::Utils::Localization::SystemLanguage::English);
        EXPECT_FALSE(record.lowMemory);
        EXPECT_EQ(record.values, (Values{"5", "x"})) << "the values stay";
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, c.warning), 1);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 1);
    }
}
