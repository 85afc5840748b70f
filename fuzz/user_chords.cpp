// The user's chords as stored: whatever text is under "UserChordsData", the chords manager loads at
// most twelve chords of its library, stores a list of at most twelve with no repeats in a text a
// strict XML reader takes, and what it stores reads back to the same list and active chord.
#include "FuzzSupport.h"

#include "app/SerializationExtensions.h"
#include "chords/ChordsManager.h"
#include "chords/UserChordsData.h"
#include "platform/io/PlayerPrefs.h"
#include "platform/io/Resources.h"
#include "platform/io/XmlHelpers.h"

#include <algorithm>

using Quorvel::Guitar::ChordsManager;
using Quorvel::Guitar::UserChordsData;
using Quorvel::Utils::SerializationExtensions;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        FuzzSupport::Engine();
        Platform::Resources::Get().SetRoots({QUORVEL_SOURCE_ASSETS});
        return true; // the store stays in memory: PlayerPrefs is never opened
    }();
    (void)ready;
    const std::string text(FuzzSupport::Text(data, size));

    // The record alone: what it reads is written and read back unchanged.
    try {
        const auto record = SerializationExtensions::XmlDeserializeFromString<UserChordsData>(text);
        const auto back = SerializationExtensions::XmlDeserializeFromString<UserChordsData>(
            SerializationExtensions::XmlSerialize(record));
        auto written = record;
        if (written.activeChordId) {
            written.activeChordId = Platform::WithOnlyXmlCharacters(*written.activeChordId);
        }
        for (auto& id : written.chordsIdsList) {
            id = Platform::WithOnlyXmlCharacters(id);
        }
        FuzzSupport::Check(back.activeChordId == written.activeChordId && back.chordsIdsList == written.chordsIdsList,
                           "the stored form reads back to the same record");
    } catch (const Quorvel::Utils::XmlSerializationError&) { }

    // Through the manager, as a start-up reads it.
    Platform::PlayerPrefs::SetString("UserChordsData", text);
    ChordsManager manager;
    manager.LoadChordsFromXml();
    FuzzSupport::Check(!manager.UserChords().empty() || text.find("chordsIdsList") != std::string::npos,
                       "without a stored list the default list is used");
    FuzzSupport::Check(manager.UserChords().size() <= 12, "at most twelve chords load",
                       std::to_string(manager.UserChords().size()));
    const auto ids = [](const ChordsManager& m) {
        std::vector<std::string> list;
        for (const auto* chord : m.UserChords()) {
            list.push_back(chord->Id());
        }
        return list;
    };
    // Storing (as any change does) and loading again gives the same list and active chord.
    manager.SaveUserChords();
    const std::string stored = Platform::PlayerPrefs::GetString("UserChordsData");
    FuzzSupport::Check(Platform::ReadsAsStrictXml(stored), "what is written parses strictly", stored);
    const auto list = SerializationExtensions::XmlDeserializeFromString<UserChordsData>(stored).chordsIdsList;
    FuzzSupport::Check(list.size() <= 12, "at most twelve chords are stored", std::to_string(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i) {
        FuzzSupport::Check(std::find(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end(), list[i]) ==
                               list.end(),
                           "no chord is stored twice", list[i]);
    }
    ChordsManager again;
    again.LoadChordsFromXml();
    if (!manager.UserChords().empty()) {
        FuzzSupport::Check(ids(again) == ids(manager), "a stored list loads back the same");
        FuzzSupport::Check(again.ActiveChord() == nullptr
                               ? manager.ActiveChord() == nullptr
                               : manager.ActiveChord() && again.ActiveChord()->Id() == manager.ActiveChord()->Id(),
                           "the active chord loads back the same");
    }
    return 0;
}
