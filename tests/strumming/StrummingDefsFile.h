#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace TestSupport {

/// One pattern of a definitions file written for a test.
struct PatternText {
    int id = 0;
    int metrum = 4;
    std::vector<std::string> events;
};

/// A definitions file in the shipped form, with the item element spelled as the app reads it.
inline std::string StrummingDefsXml(const std::vector<PatternText>& patterns)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<StrummingCollection>\n  <StrummingXmlDataArray>\n";
    for (const PatternText& pattern : patterns) {
        xml += "    <StrummmingXmlData>\n      <id>" + std::to_string(pattern.id) + "</id>\n      <metrum>" +
            std::to_string(pattern.metrum) + "</metrum>\n      <stringTiming>\n";
        for (const std::string& event : pattern.events) {
            xml += "        <string>" + event + "</string>\n";
        }
        xml += "      </stringTiming>\n    </StrummmingXmlData>\n";
    }
    return xml + "  </StrummingXmlDataArray>\n</StrummingCollection>\n";
}

/// Writes `text` where the resource "Xml/Strumming/StrummingDefs" is looked up under `root`.
inline void WriteStrummingDefs(const std::filesystem::path& root, const std::string& text)
{
    const std::filesystem::path folder = root / "Xml" / "Strumming";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "StrummingDefs.xml", std::ios::binary) << text;
}

} // namespace TestSupport
