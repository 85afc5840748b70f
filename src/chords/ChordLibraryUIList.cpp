/*
 * Builds one button per library string when the list wakes, then keeps the pressed entry in step
 * with the key note and chord name held by the chords panel. A touch writes the entry's text to
 * the panel, and a change of the active chord writes that chord's key note or name there. Both
 * paths end in Refresh, which works out the pressed entry from the panel's values alone. The list
 * therefore holds no separate choice that could drift from the panel.
 */
#include "chords/ChordLibraryUIList.h"

#include "app/GameManager.h"
#include "chords/ChordLibraryButton.h"
#include "chords/ChordsManager.h"
#include "chords/ChordsPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace Quorvel::Guitar {

namespace {
constexpr std::string_view EntryName = "LibButton";
}

void ChordLibraryUIList::Awake()
{
    setupListAt = QuorvelGUI::SetupListAt::Start;
    auto& self = GetGameObject();
    chordLibaryButton = self.GetComponentInChildren<ChordLibraryButton>(true);
    chordsPanel = self.GetComponentInParent<ChordsPanel>();
    auto* manager = GameManager::Instance();
    auto* panel = chordsPanel.Get();
    auto* first = chordLibaryButton.Get();
    if (manager && panel && first) {
        const auto& chords = manager->ChordsManager();
        // The strings are fetched only here, so a name list keeps the names of this key note even
        // when the panel's key note changes later.
        buttonsStrings = listType == ListTypes::KeyNote ? chords.GetKeyNotesArray()
                                                        : chords.GetChordNamesArray(panel->LibaryKeyNote());
        buttonsParent = first->GetGameObject().Parent();
        buttonsInitPosition = first->GetGameObject().Position();
        for (std::size_t i = 0; i < buttonsStrings.size(); ++i) {
            // The scene's own entry serves as the first one; copies are made only from the second
            // string on, so n strings need n - 1 copies.
            ChordLibraryButton* entry = first;
            if (i > 0) {
                if (!entryTemplate.build) {
                    Platform::Log::Error("Chord library list has no entry template");
                    // The entries made so far stay usable; only the rest of the list is missing.
                    break;
                }
                auto& made = Platform::Engine::Get().Instantiate(entryTemplate, buttonsParent.Get());
                made.SetPosition(buttonsInitPosition);
                made.SetName(std::string(EntryName));
                entry = made.GetComponent<ChordLibraryButton>();
                if (!entry) {
                    Platform::Log::Error("Chord library entry template has no ChordLibraryButton");
                    break;
                }
                chordLibaryButton = entry;
            }
            entry->TextValue(buttonsStrings[i]);
            chordLibaryButtons.emplace_back(entry);
        }
    } else {
        Platform::Log::Error("Chord library list needs the chords manager, a ChordsPanel and a template entry");
    }
    // Runs after the entries are built and setupListAt is set, so the base starts with both in
    // place.
    UIListView::Awake();
}

void ChordLibraryUIList::OnEnable()
{
    UIListView::OnEnable();
    activeChordConnection = ChordsManager::OnActiveChordChange.Connect(this, &ChordLibraryUIList::UpdateChord);
}

void ChordLibraryUIList::OnDisable()
{
    UIListView::OnDisable();
    // Pairs with the connection made in OnEnable: a disabled list does not follow chord changes,
    // and enabling it connects again.
    activeChordConnection.Reset();
}

std::optional<std::string> ChordLibraryUIList::ActiveButtonValue() const
{
    if (const auto* active = activeLibaryButton.Get()) {
        return active->TextValue();
    }
    // No value is kept apart from an empty one, because an empty string is a real choice (a major
    // chord's name).
    return std::nullopt;
}

bool ChordLibraryUIList::Matches(const ChordLibraryButton& button) const
{
    const auto* panel = chordsPanel.Get();
    if (!panel) {
        return false;
    }
    return button.TextValue() == (listType == ListTypes::Name ? panel->LibaryChordName() : panel->LibaryKeyNote());
}

void ChordLibraryUIList::Refresh()
{
    // Cleared first, so when no entry matches, the list is left with no chosen entry instead of
    // the previous one.
    activeLibaryButton.Reset();
    for (const auto& ref : chordLibaryButtons) {
        auto* button = ref.Get();
        if (!button) {
            // Entries are held by reference and may be gone by now; those are passed over.
            continue;
        }
        if (Matches(*button)) {
            button->state(QuorvelGUI::BUTTON_STATE::ENABLE);
            activeLibaryButton = button;
        } else {
            button->state(QuorvelGUI::BUTTON_STATE::NORMAL);
        }
    }
}

void ChordLibraryUIList::UpdateChord()
{
    auto* manager = GameManager::Instance();
    auto* panel = chordsPanel.Get();
    if (manager && panel) {
        // Without an active chord the panel's values are left alone, and the refresh below shows
        // the earlier library choice again.
        if (const auto* chord = manager->ChordsManager().ActiveChord()) {
            if (listType == ListTypes::Name) {
                panel->LibaryChordName(chord->Name());
            } else {
                panel->LibaryKeyNote(chord->Keynote());
            }
        }
    }
    Refresh();
}

void ChordLibraryUIList::ButtonClickAction(ChordLibraryButton& button)
{
    auto* panel = chordsPanel.Get();
    // Touching the chosen entry again changes nothing; it does not release it.
    if (!panel || activeLibaryButton.Get() == &button) {
        return;
    }
    switch (button.buttonType) {
    case ChordLibraryButton::ButtonTypes::KeyNote: panel->LibaryKeyNote(button.TextValue()); break;
    case ChordLibraryButton::ButtonTypes::Name: panel->LibaryChordName(button.TextValue()); break;
    // Leaves before the refresh and the panel's selection, as these lists hold only key notes and
    // names.
    case ChordLibraryButton::ButtonTypes::Derivation: return;
    }
    Refresh();
    // Comes after the panel has the new value, so the selection works with the key note and name
    // now chosen.
    panel->TrySelectChordButton();
}

} // namespace Quorvel::Guitar
