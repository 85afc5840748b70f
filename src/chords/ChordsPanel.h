#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "ui/IPopUpInterface.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Quorvel::Utils {
class ScreenRelativePosition;
}

namespace Platform {
class TextMesh;
} // namespace Platform

namespace Quorvel::Guitar {

class Chord;
class ChordButton;
class ChordLibraryEditButton;
class ChordLibraryUIList;
class ChordsManager;

/// The chord mode's block of up to twelve user chord buttons (at most one pressed: the active chord) and
/// the chord library screen it opens, where a key note and a chord name are chosen and added to the user
/// list, or the pressed chord deleted. Refusals come back from the chords manager as messages.
class ChordsPanel : public Platform::Component, public IPopUpInterface {
public:
    /// Key note, chord name and derivation of the chord the library screen now shows (the panel always
    /// passes "1" as derivation).
    using LibaryChordChange = Platform::Event<const std::string&, const std::string&, const std::string&>;

    static inline LibaryChordChange OnLibaryChordChange;

    static constexpr std::string_view DEFAULT_LIBRARY_KEYNOTE = "C";
    static constexpr int MAX_CHORD_BUTTONS_COUNT = 12;
    static constexpr float buttonsDistance = 1.735f;
    /// Distances of the two columns from the panel toward the screen's left edge.
    static constexpr float firstLineXPosition = 1.4f;
    static constexpr float secondLineXPosition = 3.4f;
    static constexpr float oneLineMargin = 2.5f;
    static constexpr float twoLinesMargin = 4.4f;

    static constexpr std::string_view LibraryPanelName = "ChordsLibraryPanel";
    static constexpr std::string_view KeysListName = "KeysLibraryList";
    static constexpr std::string_view NamesListName = "NamesLibraryList";
    static constexpr std::string_view VariantTextName = "VariantText";

    /// A chord button was pressed (it has toggled already).
    void ButtonClickAction(ChordButton& chordButton);
    /// Add or Delete was clicked.
    void ButtonClickAction(ChordLibraryEditButton& chordEditLibraryButton);
    /// Presses the shown chord button of the library chord (any variant); without one, releases the
    /// pressed button and leaves no active chord.
    bool TrySelectChordButton();
    /// Lays the chord buttons out for the user list: one column up to six chords, two beyond.
    void RefreshPanelView();

    /// Shows the library screen, its lists following the active chord.
    void Show() override;
    void Close() override;
    void ButtonTextClick(std::string name) override;
    bool IsOpen() const;

    /// The chosen key note, "C" while none is.
    std::string LibaryKeyNote() const;
    void LibaryKeyNote(const std::string& value);
    /// The chosen chord name, empty while none is.
    std::string LibaryChordName() const;
    void LibaryChordName(const std::string& value);

    const std::vector<Platform::Ref<ChordButton>>& ChordButtons() const { return chordButtons; }
    ChordButton* ActiveChordButton() const { return activeChordButton.Get(); }

protected:
    void Awake() override;
    void Start() override;

private:
    /// The message after a delete, "{0}" standing for the chord's name.
    static constexpr std::string_view ChordDeletedTextId = "Chord deleted";
    /// How long a delete can be undone.
    static constexpr float UndoSeconds = 5;
    static constexpr std::string_view VariantTextId = "Chord library variant";

    static ChordsManager* Chords();
    /// Shows that the chord was deleted, with a tap on the message putting it back at `index`.
    void OfferUndo(const Chord& deleted, std::size_t index);
    void RaiseLibaryChordChange();
    /// Steps the library chord's voicing by `step`, round at the ends, and shows it on the small guitar.
    void StepVariant(int step);
    /// "<title> <n>/<count>" for the library chord's voicing.
    void WriteVariantText();
    /// Makes `button` the pressed one, releasing the one pressed before.
    void Press(ChordButton& button);
    /// Releases the pressed button, if any, and leaves no active chord.
    void Release();

    std::vector<Platform::Ref<ChordButton>> chordButtons;
    Platform::Ref<Utils::ScreenRelativePosition> screenRelativePosition;
    Platform::Ref<Platform::GameObject> chordsLibraryPanel;
    Platform::Ref<ChordButton> activeChordButton;
    std::optional<std::string> libaryKeyNote;
    std::optional<std::string> libaryChordName;
    Platform::Ref<ChordLibraryUIList> keysLibraryList;
    Platform::Ref<ChordLibraryUIList> namesLibraryList;
    Platform::Connection setupConnection_;
    Platform::Ref<Platform::TextMesh> variantText;
    std::string variantTitle;
};

} // namespace Quorvel::Guitar
