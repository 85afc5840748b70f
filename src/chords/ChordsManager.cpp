/*
 * Holds the chord library, the user's own short list drawn from it, and the active chord. The
 * dictionary owns the chords; the key-note groups, the user list and the active and library chords
 * are pointers into it, so its entries must stay in place while those are in use. The library is
 * filled first, then the stored user list is resolved against it by id. Changes to the list or the
 * active chord are written back to PlayerPrefs at once.
 */
#include "chords/ChordsManager.h"

#include "app/SerializationExtensions.h"
#include "chords/ChordsContainer.h"
#include "chords/ChordsPanel.h"
#include "chords/UserChordsData.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <optional>

namespace Quorvel::Guitar {

namespace {

constexpr std::string_view UserChordsKey = "UserChordsData";

} // namespace

ChordsManager::~ChordsManager()
{
    // The panel's event outlives the manager.
    ChordsPanel::OnLibaryChordChange.Remove(this, &ChordsManager::ChordsPanel_OnLibaryChordChange);
}

// ------------------------------------------------------------------------------------------ library

void ChordsManager::LoadChordsFromXml()
{
    // If this fails the dictionary stays as it was, and the user list is still loaded against it.
    // With an empty dictionary no id resolves, and SaveUserChords then refuses to overwrite the
    // stored list.
    std::optional<ChordsContainer> chordsContainer = ChordsContainer::LoadChordFromXml();
    if (chordsContainer) {
        for (const ChordXmlData& xmlData : chordsContainer->chordXmlDataArray) {
            Chord chord(xmlData);
            std::string id = chord.Id();
            // The first chord with an id wins. Replacing it would change a chord that pointers
            // already refer to.
            if (chordsDictionary.contains(id)) {
                Platform::Log::Warning("Double Chord Data in xml id:" + id);
                continue;
            }
            // The reference is taken from the dictionary because the local chord has been moved
            // from and ends with this pass of the loop.
            const Chord& added = chordsDictionary.emplace(std::move(id), std::move(chord)).first->second;
            auto keyNote = std::find_if(chordsKeyNotesDictionaries.begin(), chordsKeyNotesDictionaries.end(),
                                        [&](const KeyNoteChords& entry) { return entry.keynote == added.Keynote(); });
            if (keyNote == chordsKeyNotesDictionaries.end()) {
                // Inserting at end() appends, so key notes keep the order of their first
                // appearance in the file. The returned iterator is needed because the insertion
                // may invalidate the old one.
                keyNote = chordsKeyNotesDictionaries.insert(keyNote, KeyNoteChords{added.Keynote(), {}});
            }
            keyNote->chords.push_back(&added);
        }
    }
    chordsContainer.reset();
    // Must follow the loop above, since stored ids are looked up in the dictionary.
    LoadUserChords();
}

std::vector<std::string> ChordsManager::GetKeyNotesArray() const
{
    std::vector<std::string> keyNotes;
    keyNotes.reserve(chordsKeyNotesDictionaries.size());
    for (const KeyNoteChords& entry : chordsKeyNotesDictionaries) {
        keyNotes.push_back(entry.keynote);
    }
    return keyNotes;
}

// Names come in library order, one for each chord, so a name occurs again for each further
// derivation of it. An unknown key note gives an empty list.
std::vector<std::string> ChordsManager::GetChordNamesArray(std::string_view keyNote) const
{
    std::vector<std::string> names;
    if (const KeyNoteChords* entry = FindKeyNote(keyNote)) {
        for (const Chord* chord : entry->chords) {
            names.push_back(chord->Name());
        }
    }
    return names;
}

// The dictionary keeps ownership of the chord returned; null means the id is not in the library.
const Chord* ChordsManager::FindChord(const std::string& id) const
{
    const auto found = chordsDictionary.find(id);
    return found == chordsDictionary.end() ? nullptr : &found->second;
}

const ChordsManager::KeyNoteChords* ChordsManager::FindKeyNote(std::string_view keyNote) const
{
    for (const KeyNoteChords& entry : chordsKeyNotesDictionaries) {
        if (entry.keynote == keyNote) {
            return &entry;
        }
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------- user list

bool ChordsManager::TryAddUserChord(std::string_view keyNote, std::string_view name)
{
    // Only derivation 1 can be added this way: "C" and "m" look up "C;m;1". An unknown chord fails
    // without a message.
    const Chord* chord = FindChord(std::string(keyNote) + ";" + std::string(name) + ";1");
    if (!chord) {
        return false;
    }
    // Comparing pointers is enough, as the dictionary holds one chord for each id. This check
    // precedes the size check, so a duplicate is reported as such even when the list is full.
    if (std::find(userChords.begin(), userChords.end(), chord) != userChords.end()) {
        ShowUIMessage("Chord duplicated");
        return false;
    }
    if (userChords.size() < CHORDS_MAX_COUNT) {
        userChords.push_back(chord);
        SaveUserChords();
        return true;
    }
    ShowUIMessage("Chord max");
    return false;
}

// False means that the chord was not in the list. The size is checked before the search, so a list
// of one stays as it is and gives true with a message, whichever chord was asked for.
bool ChordsManager::RemoveUserChord(const Chord* chord)
{
    if (userChords.size() < 2) {
        ShowUIMessage("Chord min");
        return true;
    }
    const auto found = std::find(userChords.begin(), userChords.end(), chord);
    if (found == userChords.end()) {
        return false;
    }
    userChords.erase(found);
    // Removing a chord clears the active one, even if that was another chord. It is cleared before
    // saving so that the stored record agrees, and OnActiveChordChange is not raised.
    activeChord = nullptr;
    SaveUserChords();
    return true;
}

void ChordsManager::FailRemoveUserChord() { ShowUIMessage("Chord try delete"); }

// Puts a chord back at a given place in the list, without a message on refusal and without making
// it active. Null is refused because saving dereferences each entry.
bool ChordsManager::RestoreUserChord(const Chord* chord, std::size_t index)
{
    if (!chord || userChords.size() >= CHORDS_MAX_COUNT ||
        std::find(userChords.begin(), userChords.end(), chord) != userChords.end()) {
        return false;
    }
    // An index past the end appends: index 5 in a list of 3 inserts at 3.
    userChords.insert(userChords.begin() + static_cast<std::ptrdiff_t>(std::min(index, userChords.size())), chord);
    SaveUserChords();
    return true;
}

// Null is allowed and leaves no chord active. The choice is stored before the event, so listeners
// find both memory and store up to date.
void ChordsManager::SetActiveChord(const Chord* chord)
{
    activeChord = chord;
    SaveUserChords();
    OnActiveChordChange.Invoke();
}

void ChordsManager::ShowUIMessage(std::string_view resourceId) const
{
    // With nobody listening, the text lookup is skipped as well.
    if (!OnShowUIMessage.HasSubscribers()) {
        return;
    }
    // A missing text is already an error in the log; the user still learns why nothing happened.
    const auto text = Utils::Localization::LocalizationManager::Instance().GetStringFromResources(resourceId);
    OnShowUIMessage.Invoke(text.value_or(std::string(resourceId)));
}

// ------------------------------------------------------------------------------------------ storage

void ChordsManager::SaveUserChords()
{
    // Without a library every stored chord would be dropped: the user's list is kept as it is on disk.
    if (chordsDictionary.empty()) {
        Platform::Log::Warning("UserChordsData not saved: the chord library is not loaded");
        return;
    }
    UserChordsData data;
    // With no active chord the id is left unassigned, which LoadUserChords allows for by testing
    // it before the lookup.
    if (activeChord) {
        data.activeChordId = activeChord->Id();
    }
    for (const Chord* chord : userChords) {
        data.chordsIdsList.push_back(chord->Id());
    }
    Utils::SerializationExtensions::SaveToPlayerPrefs(data, UserChordsKey);
}

void ChordsManager::LoadUserChords()
{
    auto data = Utils::SerializationExtensions::LoadFromPlayerPrefs<UserChordsData>(UserChordsKey);
    // The default list is only stored with the first change.
    if (!data || data->chordsIdsList.empty()) {
        data = UserChordsData{};
        data->chordsIdsList.assign(DEFAULT_CHORDS_LIST.begin(), DEFAULT_CHORDS_LIST.end());
    }

    userChords.clear();
    // Stored order is kept. Ids the library does not know are passed over, and they vanish from
    // the store with the next save.
    for (const std::string& id : data->chordsIdsList) {
        if (const Chord* chord = FindChord(id)) {
            userChords.push_back(chord);
        }
    }
    // Counted after unknown ids have been passed over, so those take up none of the allowed
    // places.
    if (userChords.size() > CHORDS_MAX_COUNT) {
        Platform::Log::Warning("UserChordsData holds " + std::to_string(userChords.size()) +
                               " chords; only the first " + std::to_string(CHORDS_MAX_COUNT) + " are kept");
        userChords.resize(CHORDS_MAX_COUNT);
    }
    // The active chord is looked up in the whole library and need not be in the user list. If the
    // id is absent or unknown, activeChord keeps its earlier value.
    if (data->activeChordId) {
        if (const Chord* chord = FindChord(*data->activeChordId)) {
            activeChord = chord;
        }
    }

    // Removing first keeps the handler once when the list is loaded again.
    ChordsPanel::OnLibaryChordChange.Remove(this, &ChordsManager::ChordsPanel_OnLibaryChordChange);
    ChordsPanel::OnLibaryChordChange.Add(this, &ChordsManager::ChordsPanel_OnLibaryChordChange);
}

// ----------------------------------------------------------------------------------- library chord

void ChordsManager::ChordsPanel_OnLibaryChordChange(const std::string& keyNote, const std::string& chordName,
                                                    const std::string& derivation)
{
    // The derivation arrives as text and goes into the id unchanged: "C", "m" and "2" look up
    // "C;m;2". An unknown combination sets libraryChord to null.
    libraryChord = FindChord(keyNote + ";" + chordName + ";" + derivation);
    // The library chord is remembered either way, but listeners hear of it only while no chord is
    // active.
    if (libraryChord && !activeChord) {
        OnLibaryChordChange.Invoke();
    }
}

} // namespace Quorvel::Guitar
