#include "strumming/StrummingContainer.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/io/XmlHelpers.h"

#include <string>

namespace Quorvel::Guitar {

namespace {

constexpr std::string_view RootElement = "StrummingCollection";
constexpr std::string_view ArrayElement = "StrummingXmlDataArray";
// Three m's: the spelling every definitions file uses.
constexpr std::string_view ItemElement = "StrummmingXmlData";

void Unreadable(std::string_view reason)
{
    Platform::Log::Error("Strumming definitions unreadable: " + std::string(reason));
}

} // namespace

std::optional<StrummingContainer> StrummingContainer::LoadStrummingFromXml(std::string_view path)
{
    const std::optional<std::string> text = Platform::Resources::LoadText(path);
    if (!text) {
        Platform::Log::Error("Strumming definitions not found: " + std::string(path));
        return std::nullopt;
    }
    return FromXmlText(*text);
}

std::optional<StrummingContainer> StrummingContainer::FromXmlText(std::string_view text)
{
    const Platform::XmlParseResult parsed = Platform::ParseXml(text);
    if (!parsed) {
        Unreadable(parsed.error);
        return std::nullopt;
    }
    const pugi::xml_node root = parsed.Root();
    if (root.name() != RootElement) {
        Unreadable("root element is " + std::string(root.name()) + ", not " + std::string(RootElement));
        return std::nullopt;
    }
    const pugi::xml_node patterns = root.child(ArrayElement.data());
    if (!patterns) {
        Unreadable("no " + std::string(ArrayElement));
        return std::nullopt;
    }

    StrummingContainer container;
    for (const pugi::xml_node item : patterns.children()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        if (item.name() != ItemElement) {
            Platform::Log::Warning("Strumming definitions: unknown element ignored: " + std::string(item.name()));
            continue;
        }
        // Patterns are addressed by position, so a pattern that cannot be read cannot simply be
        // left out: the ones after it would move into the wrong slots.
        const std::string position = std::to_string(container.strummingXmlDataArray.size());
        const std::optional<int> id = Platform::ChildInt(item, "id");
        if (!id) {
            Unreadable("pattern " + position + " has no integer id");
            return std::nullopt;
        }
        const std::optional<int> metrum = Platform::ChildInt(item, "metrum");
        // A metrum of 0 or less would give a pattern with no length, which playback would loop
        // through without ever waiting.
        if (!metrum || *metrum <= 0) {
            Unreadable("pattern " + position + " has no metrum above 0");
            return std::nullopt;
        }
        StrummingXmlData data;
        data.id = *id;
        data.metrum = *metrum;
        for (const pugi::xml_node event : item.child("stringTiming").children("string")) {
            data.stringTiming.emplace_back(event.text().get());
        }
        container.strummingXmlDataArray.push_back(std::move(data));
    }
    return container;
}

} // namespace Quorvel::Guitar
