#include "chords/ChordsContainer.h"

#include "platform/core/Log.h"
#include "platform/io/DefinitionsFile.h"
#include "platform/io/XmlHelpers.h"

#include <string>

namespace Quorvel::Guitar {

namespace {

constexpr std::string_view ChordDefinitionsPath = "Xml/ChordDefs";
constexpr Platform::DefinitionsFile::Form ChordsFileForm{"ChordsCollection", "ChordXmlDataArray", "ChordXmlData",
                                                         "Chord definitions"};

} // namespace

std::optional<ChordsContainer> ChordsContainer::LoadChordFromXml()
{
    auto file = Platform::DefinitionsFile::Load(ChordDefinitionsPath, ChordsFileForm);
    return file ? FromItems(*file) : std::nullopt;
}

std::optional<ChordsContainer> ChordsContainer::FromXmlText(std::string_view text)
{
    auto file = Platform::DefinitionsFile::Parse(text, ChordsFileForm);
    return file ? FromItems(*file) : std::nullopt;
}

std::optional<ChordsContainer> ChordsContainer::FromItems(const Platform::DefinitionsFile& file)
{
    ChordsContainer container;
    std::size_t index = 0;
    for (const pugi::xml_node item : file.Items()) {
        const std::string position = std::to_string(index++);
        // The variant is part of the chord's identifier, so a chord without one cannot be keyed: it is
        // left out, and the rest of the library stays usable.
        const std::optional<int> derivation = Platform::ChildInt(item, "derivation");
        if (!derivation) {
            Platform::Log::Error("Chord definitions: chord " + position + " has no integer derivation; left out");
            continue;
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
