#pragma once

#include "platform/core/Connection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "ui/UIListView.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quorvel::Guitar {

class ChordLibraryButton;
class ChordsPanel;

/// A scrolling list of the chord library on the library screen: every key note, or the chord names of
/// the key note chosen when the screen was first shown. Choosing an entry makes it the panel's library
/// key note or name; the chosen entry shows pressed.
class ChordLibraryUIList : public QuorvelGUI::UIListView {
public:
    enum class ListTypes : std::int32_t { KeyNote = 0, Name = 1 };

    /// Set in the scene.
    ListTypes listType = ListTypes::KeyNote;
    /// Builds one more entry like the template entry among the list's children; set in the scene.
    Platform::Template entryTemplate;

    /// An entry is chosen.
    bool IsActiveButton() const { return activeLibaryButton.Get() != nullptr; }
    /// The chosen entry's text, or none.
    std::optional<std::string> ActiveButtonValue() const;
    /// An entry was touched.
    void ButtonClickAction(ChordLibraryButton& button);
    /// Presses the entry of the panel's library key note (or name) and releases the others.
    void Refresh();
    /// Follows the active chord, when there is one, then refreshes.
    void UpdateChord();

    const std::vector<Platform::Ref<ChordLibraryButton>>& Entries() const { return chordLibaryButtons; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Matches(const ChordLibraryButton& button) const;

    Platform::Ref<ChordLibraryButton> chordLibaryButton;
    std::vector<Platform::Ref<ChordLibraryButton>> chordLibaryButtons;
    Platform::Ref<ChordsPanel> chordsPanel;
    Platform::Ref<Platform::GameObject> buttonsParent;
    Platform::Vector3 buttonsInitPosition;
    Platform::Ref<ChordLibraryButton> activeLibaryButton;
    std::vector<std::string> buttonsStrings;
    Platform::Connection activeChordConnection;
};

} // namespace Quorvel::Guitar
