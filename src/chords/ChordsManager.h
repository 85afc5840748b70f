#pragma once

#include "chords/Chord.h"
#include "platform/core/Event.h"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::Guitar {

/// The chord library read from the definitions file, the user's list of up to twelve chords with the
/// active chord (stored under "UserChordsData" on every change), and the chord the library screen shows.
/// Made once by the application manager. The user list, the active chord and the library chord point at
/// the library's own chords, so the manager neither copies nor moves. Main thread only.
class ChordsManager {
public:
    using ActiveChordChange = Platform::Event<>;
    using ShowUIMessageAction = Platform::Event<const std::string&>;
    using LibaryChordChange = Platform::Event<>;

    /// Raised after every write of the active chord (also of the same chord, or none).
    static inline ActiveChordChange OnActiveChordChange;
    /// Raised with the localized text of a refusal of the user list.
    static inline ShowUIMessageAction OnShowUIMessage;
    /// Raised when a library chord is chosen while there is no active chord.
    static inline LibaryChordChange OnLibaryChordChange;

    /// The user list of a first run.
    static constexpr std::array<std::string_view, 6> DEFAULT_CHORDS_LIST = {"G;7;1", "F;;1",  "C;;1",
                                                                            "E;7;1", "D;m;1", "A;m;1"};

    /// An empty library and user list; LoadChordsFromXml fills them.
    ChordsManager() = default;
    ~ChordsManager();
    ChordsManager(const ChordsManager&) = delete;
    ChordsManager& operator=(const ChordsManager&) = delete;

    /// Builds the library from "Xml/ChordDefs" (the first of two equal identifiers wins), then loads the
    /// user list. Without a readable definitions file the library stays empty.
    void LoadChordsFromXml();

    /// Every key note, in the order of its first chord in the definitions file.
    std::vector<std::string> GetKeyNotesArray() const;
    /// The name of every chord of the key note in file order, once per variant; empty for a key note the
    /// library lacks.
    std::vector<std::string> GetChordNamesArray(std::string_view keyNote) const;

    /// Appends variant 1 of the chord to the user list and stores it. Refuses (false) a chord the library
    /// lacks silently, and a chord already in the list or a thirteenth chord with a message.
    bool TryAddUserChord(std::string_view keyNote, std::string_view name);
    /// Removes the chord, clears the active chord and stores the list; false when the chord is not in the
    /// list. The last chord is kept with a message, and that still counts as handled (true).
    bool RemoveUserChord(const Chord* chord);
    /// Shows the message for a delete request with no chord to delete.
    void FailRemoveUserChord();
    /// Puts a deleted chord back at `index` (the end when the list is shorter) and stores the list;
    /// false, changing nothing, when it is already in the list or the list is full.
    bool RestoreUserChord(const Chord* chord, std::size_t index);

    /// Stores the user list and the active chord under "UserChordsData" and starts writing the store
    /// to disk.
    void SaveUserChords();
    /// Reads the stored user list (the default list when there is none) and starts following the chords
    /// panel's library chord. Stored identifiers the library lacks are dropped.
    void LoadUserChords();

    /// The user's chords in button order.
    const std::vector<const Chord*>& UserChords() const { return userChords; }
    /// The selected user chord, or nullptr.
    const Chord* ActiveChord() const { return activeChord; }
    /// Writes the active chord (nullptr for none), stores the list, then raises OnActiveChordChange.
    void SetActiveChord(const Chord* chord);
    /// The chord the library screen shows if one was chosen, else the active chord; nullptr for neither.
    const Chord* ActiveLibaryChord() const { return libraryChord ? libraryChord : activeChord; }

private:
    // One key note's chords in file order (identifiers are unique there, as in the whole library).
    struct KeyNoteChords {
        std::string keynote;
        std::vector<const Chord*> chords;
    };

    const Chord* FindChord(const std::string& id) const;
    const KeyNoteChords* FindKeyNote(std::string_view keyNote) const;
    void ShowUIMessage(std::string_view resourceId) const;
    void ChordsPanel_OnLibaryChordChange(const std::string& keyNote, const std::string& chordName,
                                         const std::string& derivation);

    static constexpr std::size_t CHORDS_MAX_COUNT = 12;

    std::map<std::string, Chord, std::less<>> chordsDictionary;
    std::vector<KeyNoteChords> chordsKeyNotesDictionaries;
    std::vector<const Chord*> userChords;
    const Chord* activeChord = nullptr;
    const Chord* libraryChord = nullptr;
};

} // namespace Quorvel::Guitar
