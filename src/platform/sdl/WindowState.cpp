#include "platform/sdl/WindowState.h"

#include "platform/core/Log.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/XmlHelpers.h"

#include <algorithm>
#include <charconv>

namespace Platform {

namespace {

const WindowState::Field& FieldOf(WindowState::Value value)
{
    return WindowState::Fields[static_cast<std::size_t>(value)];
}

} // namespace

WindowState::WindowState()
{
    for (const Field& field : Fields) {
        values_[static_cast<std::size_t>(field.value)] = field.defaultValue;
    }
}

void WindowState::Set(Value value, int number)
{
    const Field& field = FieldOf(value);
    values_[static_cast<std::size_t>(value)] = std::clamp(number, field.minimum, field.maximum);
}

std::string WindowState::ToXml() const
{
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(std::string(StoreKey).c_str());
    for (const Field& field : Fields) {
        AppendTextElement(root, field.name, std::to_string(Get(field.value)));
    }
    return WriteXml(document, XmlUtf8Declaration);
}

WindowState WindowState::FromXml(std::string_view text)
{
    WindowState state;
    const XmlParseResult parsed = ParseXml(text);
    const std::string_view rootName = parsed ? parsed.Root().name() : "";
    if (!parsed || rootName != StoreKey) {
        Log::Warning(std::string(StoreKey) +
                     " not loaded: " + (parsed ? "<" + std::string(rootName) + "> is not the record" : parsed.error) +
                     "; the window opens at its default size");
        return state;
    }
    for (const Field& field : Fields) {
        const pugi::xml_node element = parsed.Root().child(std::string(field.name).c_str());
        // A value the record lacks (written by an older or newer version) quietly keeps its default.
        if (!element) {
            continue;
        }
        const std::string shown = element.text().get();
        int number = 0;
        const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), number);
        if (error != std::errc{} || end != shown.data() + shown.size() || number < field.minimum ||
            number > field.maximum) {
            Log::Warning(std::string(StoreKey) + " value " + std::string(field.name) + " \"" + shown +
                         "\" is not a whole number from " + std::to_string(field.minimum) + " to " +
                         std::to_string(field.maximum) + "; it takes its default " +
                         std::to_string(field.defaultValue));
            continue;
        }
        state.values_[static_cast<std::size_t>(field.value)] = number;
    }
    return state;
}

WindowState WindowState::Load()
{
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
