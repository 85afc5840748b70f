/*
 * Converts the player's guitar setup between stored text and an array of integers indexed by
 * Value, and holds the one in use. Defaults and Read both go through SetupFromTexts, which relies
 * on the rows standing in the enum's order. Current reads the store once; SetCurrent replaces the
 * shared state, writes the store and then raises the event.
 */
#include "guitar/GuitarSetup.h"

#include "platform/io/ElementRecord.h"
#include "platform/io/PlayerPrefs.h"

#include <vector>

namespace Quorvel::Guitar {

namespace {

const Platform::ElementRecord& SetupRecord()
{
    static const auto record = Platform::ElementRecord::ForTable(GuitarSetup::RootName, GuitarSetup::Rows);
    return record;
}

// Every text here is one its row accepts, so it reads.
GuitarSetup::Values SetupFromTexts(const std::vector<std::string>& texts)
{
    GuitarSetup::Values values{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        values[i] = Platform::StoredValue::ParseInteger(texts[i]).value_or(0);
    }
    return values;
}

} // namespace

GuitarSetup::Values GuitarSetup::Defaults()
{
    std::vector<std::string> texts;
    for (const auto& row : Rows) {
        texts.emplace_back(row.stored.DefaultText());
    }
    return SetupFromTexts(texts);
}

GuitarSetup::Values GuitarSetup::Read(std::string_view text)
{
    return SetupFromTexts(SetupRecord().Read(text, "standard tuning, no capo, right hand"));
}

std::string GuitarSetup::Write(std::string_view storedText, const Values& values)
{
    std::vector<std::string> texts;
    for (const int value : values) {
        texts.push_back(std::to_string(value));
    }
    return SetupRecord().Write(storedText, texts);
}

// Tuning6 to Tuning1 are neighbours in Value, so offset s sits s places after Tuning6: s = 5 reads
// Tuning1.
Tuning GuitarSetup::TuningOf(const Values& values)
{
    std::array<int, Tuning::StringsCount> offsets{};
    for (std::size_t s = 0; s < offsets.size(); ++s) {
        offsets[s] = values[static_cast<std::size_t>(Value::Tuning6) + s];
    }
    // Read keeps every offset in range; a hand-made array out of it falls back to standard.
    return Tuning::Custom(offsets).value_or(Tuning{});
}

// Works on its own copy; the capo, the CustomTuning flag and Custom6 to Custom1 stay as passed.
GuitarSetup::Values GuitarSetup::WithTuning(Values values, const Tuning& tuning)
{
    const auto offsets = tuning.Offsets();
    for (std::size_t s = 0; s < offsets.size(); ++s) {
        values[static_cast<std::size_t>(Value::Tuning6) + s] = offsets[s];
    }
    return values;
}

GuitarSetup::ClassState& GuitarSetup::State() { return Platform::Engine::Get().GetService<ClassState>(); }

const GuitarSetup::Values& GuitarSetup::Current()
{
    auto& state = State();
    // The flag, not the values, tells whether the store was read, since all zeros is a valid
    // setup.
    if (!state.loaded) {
        state.loaded = true;
        state.values = Read(Platform::PlayerPrefs::GetString(Key));
    }
    return state.values;
}

void GuitarSetup::SetCurrent(const Values& values)
{
    auto& state = State();
    state.loaded = true;
    state.values = values;
    // The old text is fetched first so that Write can keep the elements it does not know.
    const std::string stored = Platform::PlayerPrefs::GetString(Key);
    Platform::PlayerPrefs::SetString(Key, Write(stored, values));
    Platform::PlayerPrefs::Save();
    // Raised last, so a listener that calls Current already gets the new setup.
    state.changed.Invoke(state.values);
}

Platform::Event<const GuitarSetup::Values&>& GuitarSetup::Changed() { return State().changed; }

} // namespace Quorvel::Guitar
