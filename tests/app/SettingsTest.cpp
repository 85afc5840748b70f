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
    explicit ChangeListener(const Settings& record) : record_(record)
    {
        id_ = Settings::OnSettingsChange.AddFunction([this] { seen.push_back(record_.values.value_or(Values{})); });
    }
    ~ChangeListener() { Settings::OnSettingsChange.RemoveFunction(id_); }
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

    std::vector<Values> seen;

private:
    const Settings& record_;
    int id_ = 0;
};

Settings WithDefaults()
{
    Settings record;
    record.ResetSettings();
    return record;
}

Settings WithValue(Names name, std::optional<std::string> text)
{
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
    EXPECT_FALSE(record.values.has_value());
    EXPECT_FALSE(record.lowMemory);
}

TEST_F(SettingsTest, DefaultsFollowTheIndexOrder)
{
    const auto defaults = Settings::DefaultValues(false);
    EXPECT_THAT(defaults,
                ElementsAre("false", "true", "true", "true", "0", "0", "true", "Fuzz", "true", "ChordModeScene", "120",
                            "0", "true", "0", "0"));
    EXPECT_EQ(Settings::DefaultValues(true)[static_cast<std::size_t>(Names::SpecialEffects)], "false");
    EXPECT_EQ(Settings::settingsPositionsCount, 15);
}

TEST_F(SettingsTest, AnIncompleteListIsResetAtTheFirstNumberRead)
{
    struct Case {
        const char* what;
        std::optional<Values> values;
    };
    Values fourteen = Defaults();
    fourteen.pop_back();
    for (auto& entry : fourteen) {
        entry = "7";
    }
    const Case cases[] = {{"no list", std::nullopt}, {"empty list", Values{}}, {"14 entries", fourteen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings record;
        record.values = c.values;
        ChangeListener listener(record);
        EXPECT_EQ(record.GetIntValue(Names::LaunchCounter), 0);
        EXPECT_EQ(record.values, Defaults());
        EXPECT_EQ(record.GetStringValue(Names::LastOpenMode), "ChordModeScene");
        ASSERT_EQ(listener.seen.size(), 1u);
        EXPECT_EQ(listener.seen[0], Defaults());
    }
}

TEST_F(SettingsTest, AFloatReadAlsoRepairsAShortList)
{
    Settings record;
    record.values = Values{"3"};
    EXPECT_EQ(record.GetFloatValue(Names::Tempo), 120.0f);
    EXPECT_EQ(record.values, Defaults());
}

TEST_F(SettingsTest, IntegerReadsAcceptDecimalTextAndResetOnAnythingElse)
{
    struct Case {
        std::optional<std::string> text;
        std::optional<int> expected; // none: the read resets and returns 0
    };
    const Case cases[] = {
        {"120", 120},
        {"-12", -12},
        {" 7 ", 7},
        {"+5", 5},
        {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int>::min()},
        {"120.5", {}},
        {"1e3", {}},
        {"", {}},
        {std::nullopt, {}},
        {"abc", {}},
        {"12abc", {}},
        {"2147483648", {}},
        {"+-3", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<nil>"));
        Settings record = WithValue(Names::Tempo, c.text);
        (*record.values)[static_cast<std::size_t>(Names::Vibrations)] = "true"; // shows whether a reset ran
        ChangeListener listener(record);
        if (c.expected) {
            EXPECT_EQ(record.GetIntValue(Names::Tempo), *c.expected);
            EXPECT_TRUE(listener.seen.empty());
            EXPECT_EQ(record.GetStringValue(Names::Vibrations), "true");
        } else {
            EXPECT_EQ(record.GetIntValue(Names::Tempo), 0) << "0, not the new default";
            EXPECT_EQ(record.values, Defaults());
            ASSERT_EQ(listener.seen.size(), 1u);
            EXPECT_EQ(listener.seen[0][static_cast<std::size_t>(Names::Tempo)], "120");
        }
    }
}

TEST_F(SettingsTest, FloatReadsAcceptNumbersAndResetOnAnythingElse)
{
    struct Case {
        std::optional<std::string> text;
        std::optional<float> expected;
    };
    const Case cases[] = {
        {"0", 0.0f},     {"-12", -12.0f}, {"0.5", 0.5f}, {" -3.25 ", -3.25f}, {"+1.5", 1.5f}, {"1e-3", 0.001f},
        {"120", 120.0f}, {"0,5", {}},     {"", {}},      {std::nullopt, {}},  {"half", {}},   {"1e999", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<nil>"));
        Settings record = WithValue(Names::MasterVolume, c.text);
        ChangeListener listener(record);
        if (c.expected) {
            EXPECT_EQ(record.GetFloatValue(Names::MasterVolume), *c.expected);
            EXPECT_TRUE(listener.seen.empty());
        } else {
            EXPECT_EQ(record.GetFloatValue(Names::MasterVolume), 0.0f);
            EXPECT_EQ(record.values, Defaults());
            EXPECT_EQ(listener.seen.size(), 1u);
        }
    }
}

TEST_F(SettingsTest, OnlyTheExactTextTrueReadsTrue)
{
    struct Case {
        std::optional<std::string> text;
        bool expected;
    };
    const Case cases[] = {{"true", true},   {"True", false}, {"TRUE", false},       {"1", false},
                          {" true", false}, {"", false},     {std::nullopt, false}, {"false", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or("<nil>"));
        Settings record = WithValue(Names::StringPull, c.text);
        ChangeListener listener(record);
        EXPECT_EQ(record.GetBoolValue(Names::StringPull), c.expected);
        EXPECT_TRUE(listener.seen.empty()) << "a bool read never resets a complete record";
    }
}

TEST_F(SettingsTest, BoolAndTextReadsOfARecordWithoutValuesResetIt)
{
    Settings forBool;
    EXPECT_TRUE(forBool.GetBoolValue(Names::StringPull));
    EXPECT_EQ(forBool.values, Defaults());

    Settings forText;
    EXPECT_EQ(forText.GetStringValue(Names::GuitarSounds), "Fuzz");
    EXPECT_EQ(forText.values, Defaults());
}

TEST_F(SettingsTest, BoolAndTextReadsLeaveAShortListAlone)
{
    Settings record;
    record.values = Values{"true", "x"};
    EXPECT_TRUE(record.GetBoolValue(Names::Vibrations));
    EXPECT_EQ(record.GetStringValue(Names::StringPull), "x");
    EXPECT_FALSE(record.GetBoolValue(Names::LaunchCounter)) << "past the end reads as no text";
    EXPECT_EQ(record.GetStringValue(Names::LastOpenMode), "");
    EXPECT_EQ(record.values->size(), 2u);
}

TEST_F(SettingsTest, EachSetValueWritesItsTextAndRaisesTheEventOnce)
{
    struct Case {
        const char* what;
        void (*write)(Settings&);
        Names name;
        const char* text;
    };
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
        EXPECT_EQ(listener.seen[0][static_cast<std::size_t>(c.name)], c.text) << "listeners see the new value";
        EXPECT_EQ(record.GetStringValue(c.name), c.text);
    }
}

TEST_F(SettingsTest, AResetRaisesTheEventOnceWithEveryDefaultInPlace)
{
    Settings record = WithValue(Names::Tempo, "80");
    ChangeListener listener(record);
    record.ResetSettings();
    ASSERT_EQ(listener.seen.size(), 1u);
    EXPECT_EQ(listener.seen[0], Defaults());
}

TEST_F(SettingsTest, AWriteToARecordWithoutValuesCompletesItFirst)
{
    Settings record;
    ChangeListener listener(record);
    record.SetValue(Names::Tempo, 90);
    EXPECT_EQ(record.GetIntValue(Names::Tempo), 90);
    EXPECT_EQ(record.GetStringValue(Names::GuitarSounds), "Fuzz");
    EXPECT_EQ(listener.seen.size(), 1u) << "one write, one announcement";
}

TEST_F(SettingsTest, AWriteToAShortListKeepsTheValuesItHolds)
{
    Settings record = WithValue(Names::Tempo, "80");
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

    std::mt19937 random(7);
    std::uniform_int_distribution<std::uint32_t> bits;
    int checked = 0;
    while (checked < 20000) {
        const float value = std::bit_cast<float>(bits(random));
        if (!std::isfinite(value)) {
            continue;
        }
        ++checked;
        const auto text = Settings::FloatToText(value);
        const auto back = Settings::ParseFloat(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(value)) << text;
    }
}

TEST_F(SettingsTest, TheTickHandlerStoresATickButtonsStateAndIgnoresOtherSenders)
{
    using Quorvel::QuorvelGUI::BUTTON_STATE;
    auto object = Platform::GameObject::Create("buttons");
    auto& tick = object->AddComponent<Quorvel::QuorvelGUI::UIButtonSettingsTick>();
    tick.settingsValueName = Names::FretSoundNames;
    auto& other = object->AddComponent<Quorvel::QuorvelGUI::UIButtonClick>();

    Settings record = WithDefaults();
    ChangeListener listener(record);
    record.UIButtonSettingsTickHandler(nullptr);
    record.UIButtonSettingsTickHandler(&other);
    EXPECT_TRUE(listener.seen.empty());
    EXPECT_EQ(record.values, Defaults());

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
    record.SetValue(Names::LaunchCounter, 1);
    (*record.values)[static_cast<std::size_t>(Names::GuitarSounds)] = std::nullopt;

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
    Settings record = WithDefaults();
    (*record.values)[0] = std::nullopt;
    (*record.values)[1] = "  ";
    (*record.values)[2] = "a < b & \"c\"";
    (*record.values)[3] = "";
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

TEST_F(SettingsTest, ReadingRefusesWhatTheFieldsCannotTake)
{
    const char* const texts[] = {
        "",
        "Settings",
        "<Settings><values>",
        "<UserChordsData><chords/></UserChordsData>",
        "<Settings><lowMemory>maybe</lowMemory></Settings>",
        "<Settings><currentLanguage>Klingon</currentLanguage></Settings>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SerializationExtensions::XmlDeserializeFromString<Settings>(text), XmlSerializationError);
    }
}
