/*
 * Keeps the window's place and size as a row of integers and turns them into a stored XML record
 * and back. The Fields table drives it all: its order is the order of values_, of the texts Fill
 * takes and of the Value enum, so these must change together. Load and Save go through
 * PlayerPrefs.
 */
#include "platform/sdl/WindowState.h"

#include "platform/io/ElementRecord.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/XmlHelpers.h"

#include <algorithm>

namespace Platform {

namespace {

const ElementRecord& WindowRecord()
{
    static const auto record = ElementRecord::ForTable(WindowState::StoreKey, WindowState::Fields, XmlUtf8Declaration);
    return record;
}

std::vector<std::string> DefaultWindowTexts()
{
    std::vector<std::string> texts;
    for (const auto& field : WindowState::Fields) {
        texts.emplace_back(field.stored.DefaultText());
    }
    return texts;
}

} // namespace

WindowState::WindowState() { Fill(DefaultWindowTexts()); }

// Needs a text for each field, in the order of Fields.
void WindowState::Fill(const std::vector<std::string>& texts)
{
    for (std::size_t i = 0; i < values_.size(); ++i) {
        values_[i] = StoredValue::ParseInteger(texts[i]).value_or(0);
    }
}

// Set(Value::Width, 20000) stores 16384, the field's maximum, and a negative width becomes 1.
void WindowState::Set(Value value, int number)
{
    const StoredValue& stored = Fields[static_cast<std::size_t>(value)].stored;
    values_[static_cast<std::size_t>(value)] =
        std::clamp(number, static_cast<int>(stored.Minimum()), static_cast<int>(stored.Maximum()));
}

std::string WindowState::ToXml() const
{
    std::vector<std::string> texts;
    for (const int value : values_) {
        texts.push_back(std::to_string(value));
    }
    return WindowRecord().Write({}, texts);
}

WindowState WindowState::FromXml(std::string_view text)
{
    WindowState state;
    state.Fill(WindowRecord().Read(text, "the window opens at its default size"));
    return state;
}

WindowState WindowState::Load()
{
    // Checked first so that a missing record never reaches FromXml, which would warn about it.
    if (!PlayerPrefs::HasKey(StoreKey)) {
        return {};
    }
    return FromXml(PlayerPrefs::GetString(StoreKey));
}

void WindowState::Save() const
{
    PlayerPrefs::SetString(StoreKey, ToXml());
    PlayerPrefs::Save();
}

} // namespace Platform
