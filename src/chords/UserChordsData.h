#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::Guitar {

/// The user's chord list as stored: chord identifiers in button order and the active chord's identifier.
class UserChordsData {
public:
    /// The root element of the stored form.
    static constexpr std::string_view XmlRootName = "UserChordsData";

    /// Writes activeChordId (left out when there is none), then chordsIdsList with one "string" per chord.
    void WriteXml(pugi::xml_node root) const;
    /// Reads the stored form; missing elements leave the fields empty, and nil list entries are skipped.
    static UserChordsData ReadXml(pugi::xml_node root);

    std::optional<std::string> activeChordId;
    std::vector<std::string> chordsIdsList;
};

} // namespace Quorvel::Guitar
