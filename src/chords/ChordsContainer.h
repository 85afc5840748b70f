#pragma once

#include "chords/ChordXmlData.h"

#include "platform/io/DefinitionsFile.h"

#include <optional>
#include <string_view>
#include <vector>

namespace Quorvel::Guitar {

/// The chord definitions file as read: its chords in file order.
class ChordsContainer {
public:
    std::vector<ChordXmlData> chordXmlDataArray;

    /// Reads the text resource "Xml/ChordDefs". A missing file, broken XML or a wrong element structure is
    /// logged as an error and gives none.
    static std::optional<ChordsContainer> LoadChordFromXml();

    /// Reads a definitions text; logs and gives none as above.
    static std::optional<ChordsContainer> FromXmlText(std::string_view text);

private:
    static std::optional<ChordsContainer> FromItems(const Platform::DefinitionsFile& file);
};

} // namespace Quorvel::Guitar
