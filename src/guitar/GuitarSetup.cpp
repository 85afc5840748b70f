#include "guitar/GuitarSetup.h"

#include "platform/core/Log.h"
#include "platform/io/PlayerPrefs.h"

#include <pugixml.hpp>

#include <charconv>
#include <sstream>

namespace Quorvel::Guitar {

namespace {

bool ParseSetupRecord(std::string_view text, pugi::xml_document& document)
{
    return !text.empty() && document.load_buffer(text.data(), text.size()) &&
        document.child(std::string(GuitarSetup::RootName).c_str());
}

std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

GuitarSetup::Values GuitarSetup::Defaults()
{
    Values values{};
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        values[i] = Rows[i].defaultValue;
    }
    return values;
}

GuitarSetup::Values GuitarSetup::Read(std::string_view text)
{
    Values values = Defaults();
    if (text.empty()) {
        return values;
    }
    pugi::xml_document document;
    if (!ParseSetupRecord(text, document)) {
        Platform::Log::Warning("GuitarSetup not readable: standard tuning, no capo, right hand");
        return values;
    }
    const auto root = document.child(std::string(RootName).c_str());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const auto element = root.child(std::string(Rows[i].name).c_str());
        if (!element) {
            continue;
        }
        const std::string text = element.text().get();
        const auto value = ParseInt(text);
        if (value && *value >= Rows[i].lowest && *value <= Rows[i].highest) {
            values[i] = *value;
        } else {
            Platform::Log::Warning("GuitarSetup value " + std::string(Rows[i].name) + " not readable: \"" + text +
                                   "\"; its default is used");
        }
    }
    return values;
}

std::string GuitarSetup::Write(std::string_view storedText, const Values& values)
{
    pugi::xml_document document;
    if (!ParseSetupRecord(storedText, document)) {
        document.reset();
        document.append_child(std::string(RootName).c_str());
    }
    auto root = document.child(std::string(RootName).c_str());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const std::string name(Rows[i].name);
        auto element = root.child(name.c_str());
        if (!element) {
            element = root.append_child(name.c_str());
        }
        element.text().set(values[i]);
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
    return out.str();
}

Tuning GuitarSetup::TuningOf(const Values& values)
{
    std::array<int, Tuning::StringsCount> offsets{};
    for (std::size_t s = 0; s < offsets.size(); ++s) {
        offsets[s] = values[static_cast<std::size_t>(Value::Tuning6) + s];
    }
    // Read keeps every offset in range; a hand-made array out of it falls back to standard.
    return Tuning::Custom(offsets).value_or(Tuning{});
}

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
    const std::string stored = Platform::PlayerPrefs::GetString(Key);
    Platform::PlayerPrefs::SetString(Key, Write(stored, values));
    Platform::PlayerPrefs::Save();
    state.changed.Invoke(state.values);
}

Platform::Event<const GuitarSetup::Values&>& GuitarSetup::Changed() { return State().changed; }

} // namespace Quorvel::Guitar
