#include "app/HintsShown.h"

#include "platform/core/Log.h"
#include "platform/io/PlayerPrefs.h"

#include <pugixml.hpp>

#include <sstream>

namespace Quorvel::Guitar {

namespace {

bool ParseHintsRecord(std::string_view text, pugi::xml_document& document)
{
    return !text.empty() && document.load_buffer(text.data(), text.size()) &&
        document.child(std::string(HintsShown::RootName).c_str());
}

} // namespace

HintsShown::Values HintsShown::Read(std::string_view text)
{
    Values values{};
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        values[i] = Rows[i].shownByDefault;
    }
    if (text.empty()) {
        return values;
    }
    pugi::xml_document document;
    if (!ParseHintsRecord(text, document)) {
        Platform::Log::Warning("HintsShown not readable: every hint is shown again");
        return values;
    }
    const auto root = document.child(std::string(RootName).c_str());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        const auto element = root.child(std::string(Rows[i].name).c_str());
        if (!element) {
            continue;
        }
        const std::string value = element.text().get();
        if (value == "true" || value == "false") {
            values[i] = value == "true";
        } else {
            Platform::Log::Warning("HintsShown value " + std::string(Rows[i].name) + " not readable: \"" + value +
                                   "\"; its default is used");
        }
    }
    return values;
}

std::string HintsShown::Write(std::string_view storedText, const Values& values)
{
    pugi::xml_document document;
    if (!ParseHintsRecord(storedText, document)) {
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
        element.text().set(values[i] ? "true" : "false");
    }
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default | pugi::format_no_declaration);
    return out.str();
}

bool HintsShown::IsShown(Hint hint)
{
    return Read(Platform::PlayerPrefs::GetString(Key))[static_cast<std::size_t>(hint)];
}

void HintsShown::MarkShown(Hint hint)
{
    const std::string stored = Platform::PlayerPrefs::GetString(Key);
    auto values = Read(stored);
    values[static_cast<std::size_t>(hint)] = true;
    Platform::PlayerPrefs::SetString(Key, Write(stored, values));
    Platform::PlayerPrefs::Save();
}

} // namespace Quorvel::Guitar
