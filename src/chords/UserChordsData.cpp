#include "chords/UserChordsData.h"

#include "platform/io/XmlHelpers.h"

#include "platform/core/Log.h"

namespace Quorvel::Guitar {

namespace {

// An identifier with a character XML cannot hold names no chord: it is left out, with a warning.
std::optional<std::string> Readable(std::optional<std::string> id)
{
    if (id && Platform::HoldsUnreadableCharacter(*id)) {
        Platform::Log::Warning("UserChordsData: a chord identifier holds a NUL character and is left out");
        return std::nullopt;
    }
    return id;
}

} // namespace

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
    data.activeChordId = Readable(Platform::ChildText(root, "activeChordId"));
    for (const pugi::xml_node entry : root.child("chordsIdsList").children("string")) {
        // A nil entry names no chord; the library could not find it anyway.
        if (auto id = Readable(Platform::ElementText(entry))) {
            data.chordsIdsList.push_back(std::move(*id));
        }
    }
    return data;
}

} // namespace Quorvel::Guitar
