// The Settings record: whatever text it reads, a repaired record gives every setting a value within its
// row of the table, keeps every value it could read, and writes a text that a strict XML reader takes
// and that reads back to the same record (with U+FFFD for what XML cannot hold).
#include "FuzzSupport.h"

#include "app/SerializationExtensions.h"
#include "app/Settings.h"
#include "platform/io/XmlHelpers.h"

#include <cmath>

using Quorvel::Guitar::Settings;
using Quorvel::Utils::SerializationExtensions;
using Quorvel::Utils::XmlSerializationError;
using Names = Settings::SettingsValuesNames;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzSupport::Engine();
    Settings record;
    try {
        record = SerializationExtensions::XmlDeserializeFromString<Settings>(FuzzSupport::Text(data, size));
    } catch (const XmlSerializationError&) {
        return 0; // not a Settings record at all: the start-up uses a new one
    }

    // Storing and reading back keeps the record exactly, damaged values included.
    const std::string stored = SerializationExtensions::XmlSerialize(record);
    FuzzSupport::Check(Platform::ReadsAsStrictXml(stored), "what is written parses strictly", stored);
    const auto back = SerializationExtensions::XmlDeserializeFromString<Settings>(stored);
    auto written = record.values;
    if (written) {
        for (auto& entry : *written) {
            if (entry) {
                entry = Platform::WithOnlyXmlCharacters(*entry);
            }
        }
    }
    FuzzSupport::Check(back.values == written && back.lowMemory == record.lowMemory &&
                           back.currentLanguage == record.currentLanguage,
                       "the stored form reads back to the same record", stored);

    const auto before = record.values;
    record.RepairValues();
    if (before) {
        for (int i = 0; i < Settings::settingsPositionsCount; ++i) {
            const auto name = static_cast<Names>(i);
            const auto index = static_cast<std::size_t>(i);
            if (index < before->size() && Settings::Readable(name, (*before)[index])) {
                FuzzSupport::Check((*record.values)[index] == (*before)[index], "a readable value stays",
                                   std::string(Settings::ValueName(name)));
            }
        }
        FuzzSupport::Check(!record.RepairValues(), "a repaired record needs no second repair");
    }
    for (int i = 0; i < Settings::settingsPositionsCount; ++i) {
        const auto name = static_cast<Names>(i);
        FuzzSupport::Check(std::isfinite(record.GetFloatValue(Names::MasterVolume)) &&
                               std::isfinite(record.GetFloatValue(Names::GuitarVolume)),
                           "volumes read as finite numbers");
        record.GetIntValue(Names::Tempo);
        record.GetBoolValue(name);
        record.GetStringValue(name);
    }
    FuzzSupport::Check(record.values && record.values->size() >= Settings::settingsPositionsCount,
                       "after a read the record holds every value");
    // Read back as the app reads them, the numbers lie within their rows' ranges.
    for (const auto name : {Names::MasterVolume, Names::GuitarVolume}) {
        const auto& row = Settings::StoredValueOf(name);
        const float value = record.GetFloatValue(name);
        FuzzSupport::Check(value >= row.Minimum() && value <= row.Maximum(), "a volume is within its range",
                           std::string(row.Name()));
    }
    for (const auto name : {Names::Tempo, Names::SoloModeGuiState, Names::LaunchCounter, Names::RateUSPopUpStates}) {
        const auto& row = Settings::StoredValueOf(name);
        const auto value = record.GetIntValue(name);
        FuzzSupport::Check(value >= row.Minimum() && value <= row.Maximum(), "a number is within its range",
                           std::string(row.Name()));
    }
    for (const auto name : {Names::GuitarSounds, Names::LastOpenMode, Names::SpecialEffects}) {
        const auto& row = Settings::StoredValueOf(name);
        const auto text = record.GetStringValue(name);
        bool allowed = false;
        for (const auto choice : row.Choices()) {
            allowed = allowed || text == choice;
        }
        FuzzSupport::Check(allowed, "a text is one its row allows", std::string(row.Name()));
    }
    for (int i = 0; i < Settings::settingsPositionsCount; ++i) {
        const auto name = static_cast<Names>(i);
        FuzzSupport::Check(Settings::Readable(name, (*record.values)[static_cast<std::size_t>(i)]),
                           "after the repair every value can be read", std::string(Settings::ValueName(name)));
    }
    return 0;
}
