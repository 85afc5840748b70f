#include "chords/UserChordsData.h"

#include "platform/io/XmlHelpers.h"

namespace Quorvel::Guitar {

void UserChordsData::WriteXml(pugi::xml_node root) const
{
    if (activeChordId) {
        Platform::AppendTextElement(root, "activeChordId", *activeChordId);
    }
    auto list = root.append_child("chordsIdsList");
    for (const auto& id : chordsIdsList) {
        Platform::AppendTextElement(list, "string", id);
    }
}

UserChordsData UserChordsData::ReadXml(pugi::xml_node root)
{
    UserChordsData data;
    data.activeChordId = Platform::ChildText(root, "activeChordId");
    for (const pugi::xml_node entry : root.child("chordsIdsList").children("string")) {
        // A nil entry names no chord; the library could not find it anyway.
        if (auto id = Platform::ElementText(entry)) {
            data.chordsIdsList.push_back(std::move(*id));
        }
    }
    return data;
}

} // namespace Quorvel::Guitar
