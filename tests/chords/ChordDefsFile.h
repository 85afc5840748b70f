#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

/// One chord of a definitions file written for a test.
struct ChordText {
    std::string keynote;
    std::string name;
    std::string frets;
    int derivation = 1;
};

/// A definitions file in the shipped form.
inline std::string ChordDefsXml(const std::vector<ChordText>& chords)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ChordsCollection>\n  <ChordXmlDataArray>\n";
    for (const ChordText& chord : chords) {
        xml += "    <ChordXmlData>\n      <keynote>" + chord.keynote + "</keynote>\n      <name>" + chord.name +
            "</name>\n      <fretPositions>" + chord.frets + "</fretPositions>\n      <derivation>" +
            std::to_string(chord.derivation) +
            "</derivation>\n      <fingersPositions>0 0 0 0 0 0</fingersPositions>\n    </ChordXmlData>\n";
    }
    return xml + "  </ChordXmlDataArray>\n</ChordsCollection>\n";
}

/// Writes `text` where the resource "Xml/ChordDefs" is looked up under `root`.
inline void WriteChordDefs(const std::filesystem::path& root, const std::string& text)
{
    std::filesystem::create_directories(root / "Xml");
    std::ofstream(root / "Xml" / "ChordDefs.xml", std::ios::binary | std::ios::trunc) << text;
}

} // namespace TestSupport
