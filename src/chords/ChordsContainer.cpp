#include "chords/ChordsContainer.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/io/XmlHelpers.h"

#include <string>

namespace Quorvel::Guitar {

namespace {

constexpr std::string_view DefinitionsPath = "Xml/ChordDefs";
constexpr std::string_view RootElement = "ChordsCollection";
constexpr std::string_view ArrayElement = "ChordXmlDataArray";
constexpr std::string_view ItemElement = "ChordXmlData";

void Unreadable(std::string_view reason)
{
    Platform::Log::Error("Chord definitions unreadable: " + std::string(reason));
}

} // namespace

std::optional<ChordsContainer> ChordsContainer::LoadChordFromXml()
{
    const std::optional<std::string> text = Platform::Resources::LoadText(DefinitionsPath);
    if (!text) {
        Platform::Log::Error("Chord definitions not found: " + std::string(DefinitionsPath));
        return std::nullopt;
    }
    return FromXmlText(*text);
}

std::optional<ChordsContainer> ChordsContainer::FromXmlText(std::string_view text)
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
    const pugi::xml_node chords = root.child(ArrayElement.data());
    if (!chords) {
        Unreadable("no " + std::string(ArrayElement));
        return std::nullopt;
    }

    ChordsContainer container;
    for (const pugi::xml_node item : chords.children()) {
        if (item.type() != pugi::node_element) {
            continue;
        }
        if (item.name() != ItemElement) {
            Platform::Log::Warning("Chord definitions: unknown element ignored: " + std::string(item.name()));
            continue;
        }
        const std::string position = std::to_string(container.chordXmlDataArray.size());
        // The variant is part of the chord's identifier, so a chord without one cannot be keyed.
        const std::optional<int> derivation = Platform::ChildInt(item, "derivation");
        if (!derivation) {
            Unreadable("chord " + position + " has no integer derivation");
            return std::nullopt;
        }
        ChordXmlData data;
        data.keynote = Platform::ChildText(item, "keynote").value_or("");
        data.name = Platform::ChildText(item, "name").value_or("");
        data.derivation = *derivation;
        data.fingersPositions = Platform::ChildText(item, "fingersPositions").value_or("");
        if (auto frets = Platform::ChildText(item, "fretPositions")) {
            data.fretPositions = std::move(*frets);
        } else {
            // Kept with six open strings, so a user list that names it still finds it.
            Platform::Log::Error("Chord definitions: chord " + position + " (" + data.keynote + data.name +
                                 ") has no fretPositions");
        }
        container.chordXmlDataArray.push_back(std::move(data));
    }
    return container;
}

} // namespace Quorvel::Guitar
