/*
 * Ties the user's chord buttons and the chord library screen to the chords manager. The manager
 * holds the chord list and the active chord, and RefreshPanelView copies them onto the buttons, so
 * it has to run again after the list or the guitar setup changes. Clicks, Press, Release and the
 * delete path share activeChordButton and change it together with the button's look and the
 * manager's active chord. Choosing a library key note or name raises an event and rewrites the
 * variant text. Awake finds the child objects that Start and the later calls rely on.
 */
#include "chords/ChordsPanel.h"

#include "app/GameManager.h"
#include "app/ScreenRelativePosition.h"
#include "app/Settings.h"
#include "audio/GuitarAudioManager.h"
#include "chords/ChordButton.h"
#include "chords/ChordLibraryEditButton.h"
#include "chords/ChordLibraryUIList.h"
#include "chords/ChordModeGUIManager.h"
#include "chords/ChordVariants.h"
#include "chords/ChordVoicings.h"
#include "chords/ChordsManager.h"
#include "guitar/NeckMirror.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Engine.h"
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <cstddef>

namespace Quorvel::Guitar {

using QuorvelGUI::BUTTON_STATE;

// Looked up on each call rather than stored. The result is null while there is no game manager, so
// callers test it before use.
ChordsManager* ChordsPanel::Chords()
{
    auto* manager = GameManager::Instance();
    return manager ? &manager->ChordsManager() : nullptr;
}

void ChordsPanel::Awake()
{
    auto& self = GetGameObject();
    screenRelativePosition = self.GetComponent<Utils::ScreenRelativePosition>();
    // The order in which the buttons are found here becomes their slot order: button i later shows
    // user chord i.
    for (auto* button : self.GetComponentsInChildren<ChordButton>()) {
        chordButtons.emplace_back(button);
    }
    // A missing child only leaves its reference empty. The methods that use these references test
    // them first.
    if (auto* library = self.Find(LibraryPanelName)) {
        chordsLibraryPanel = library;
        library->SetActive(false);
        if (auto* keys = library->FindInDescendants(KeysListName)) {
            keysLibraryList = keys->GetComponent<ChordLibraryUIList>();
        }
        if (auto* names = library->FindInDescendants(NamesListName)) {
            namesLibraryList = names->GetComponent<ChordLibraryUIList>();
        }
        if (auto* variant = library->FindInDescendants(VariantTextName)) {
            variantText = variant->GetComponent<Platform::TextMesh>();
        }
    }
}

void ChordsPanel::Start()
{
    // Read before RaiseLibaryChordChange below, because WriteVariantText puts this title in front
    // of the numbers.
    variantTitle = Utils::Localization::LocalizationManager::Instance()
                       .GetStringFromResources(VariantTextId)
                       .value_or(std::string(VariantTextId));
    // A left hand strums on the left: the buttons go to the right edge.
    setupConnection_ = GuitarSetup::Changed().Connect([this](const GuitarSetup::Values&) { RefreshPanelView(); });
    RefreshPanelView();
    RaiseLibaryChordChange();
}

void ChordsPanel::RaiseLibaryChordChange()
{
    if (OnLibaryChordChange.HasSubscribers()) {
        OnLibaryChordChange.Invoke(LibaryKeyNote(), LibaryChordName(), "1");
    }
    // Written after the event, so the text reads the library chord as the subscribers have left
    // it, and written even when nobody subscribes.
    WriteVariantText();
}

void ChordsPanel::StepVariant(int step)
{
    auto* chords = Chords();
    const Chord* chord = chords ? chords->ActiveLibaryChord() : nullptr;
    if (!chord) {
        return;
    }
    const int count = static_cast<int>(ChordVoicings::VariantsFor(*chord).size());
    // A stored variant past the end of the voicing list counts as the last one: with 4 voicings, a
    // stored 6 becomes 3.
    const int current = std::min(ChordVariants::Of(chord->Id()), count - 1);
    // The second "+ count" keeps the index from going negative, since % keeps the sign in C++.
    // With 4 voicings, stepping back from 0 gives -1, then 3; stepping on from 3 gives 4, then 0.
    ChordVariants::Choose(chord->Id(), ((current + step) % count + count) % count);
    // This is the manager's event, not the panel's own one of the same name: the key note and
    // chord name stay as they are and only the voicing changes.
    ChordsManager::OnLibaryChordChange.Invoke();
    WriteVariantText();
}

void ChordsPanel::WriteVariantText()
{
    auto* text = variantText.Get();
    auto* chords = Chords();
    const Chord* chord = chords ? chords->ActiveLibaryChord() : nullptr;
    if (!text) {
        return;
    }
    if (!chord) {
        text->text.clear();
        return;
    }
    const int count = static_cast<int>(ChordVoicings::VariantsFor(*chord).size());
    // Limited in the same way as in StepVariant, so the number shown is the one the next step
    // starts from. The index counts from 0 and the text from 1: index 0 of 4 reads "1/4".
    const int current = std::min(ChordVariants::Of(chord->Id()), count - 1);
    text->text = variantTitle + " " + std::to_string(current + 1) + "/" + std::to_string(count);
}

void ChordsPanel::RefreshPanelView()
{
    const auto* chords = Chords();
    if (!chords) {
        return;
    }
    const auto& userChords = chords->UserChords();
    const std::size_t n = userChords.size();
    const float side = NeckMirror::SideOf(GuitarSetup::Current());
    if (auto* place = screenRelativePosition.Get()) {
        // The first column keeps its place whatever the count: a second column opens inward of it.
        place->verticalMargin = oneLineMargin;
        place->verticalEdge = side > 0 ? Utils::ScreenRelativePosition::VerticalEdge::LEFT
                                       : Utils::ScreenRelativePosition::VerticalEdge::RIGHT;
        // Moved at once, with the screen-placed objects inside it put back where the screen wants them.
        place->RefreshPosition();
        for (auto* inner : GetGameObject().GetComponentsInChildren<Utils::ScreenRelativePosition>(true)) {
            if (inner != place) {
                inner->RefreshPosition();
            }
        }
    }
    // All buttons take the depth of the first one, so the layout changes only x and y; it is 0
    // when there is no first button.
    const float z =
        chordButtons.empty() || !chordButtons.front() ? 0.0f : chordButtons.front()->GetGameObject().LocalPosition().z;
    // Found again below: the pressed button is the one that shows the active chord, or none.
    activeChordButton.Reset();
    // Chords beyond the available buttons, or beyond the maximum, get no button; they stay in the
    // manager's list.
    const std::size_t count = std::min<std::size_t>(chordButtons.size(), MAX_CHORD_BUTTONS_COUNT);
    for (std::size_t i = 0; i < count; ++i) {
        auto* button = chordButtons[i].Get();
        if (!button) {
            continue;
        }
        auto& object = button->GetGameObject();
        if (i >= n) {
            object.SetActive(false);
            continue;
        }
        object.SetActive(true);
        // The id is the chord's index in the user list, so it is written anew on each layout.
        button->id = static_cast<int>(i);
        button->SetChord(userChords[i]);
        // Chords move between buttons when one is put back: each button shows its own chord's state.
        if (userChords[i] == chords->ActiveChord()) {
            button->state(BUTTON_STATE::ENABLE);
            activeChordButton = button;
        } else if (button->state() == BUTTON_STATE::ENABLE) {
            button->state(BUTTON_STATE::NORMAL);
        }
        // The panel stands its margin in from the screen's left edge (its right edge for a left hand). The
        // first column fills from the bottom as before; the second lies inward of it and fills from the
        // top, in the order added.
        const bool firstColumn = i < 6;
        // Mirrored by the sign of side. With side 1 the first column stands at -1.4 and the second
        // at 3.4 - 2.8 = 0.6, two units inward; with side -1 they stand at 1.4 and -0.6.
        const float x = side * (firstColumn ? -firstLineXPosition : secondLineXPosition - 2 * firstLineXPosition);
        const float row = static_cast<float>(i % 6);
        // Subtracting 2.5 centres the six rows on the panel. Chord 0 sits at -2.5 * 1.735 =
        // -4.3375, the bottom of the first column, and chord 6 at +4.3375, the top of the second.
        const float y = (firstColumn ? row - 2.5f : 2.5f - row) * buttonsDistance;
        object.SetLocalPosition({x, y, z});
    }
}

// Reads the state the button already has after its own toggle. A button now enabled takes over
// from the previous one; the active button, no longer enabled, leaves none pressed. In either case
// the manager is then told the resulting chord, or null.
void ChordsPanel::ButtonClickAction(ChordButton& chordButton)
{
    if (chordButton.state() == BUTTON_STATE::ENABLE) {
        if (auto* previous = activeChordButton.Get(); previous && previous != &chordButton) {
            previous->state(BUTTON_STATE::NORMAL);
        }
        activeChordButton = &chordButton;
        auto* manager = GameManager::Instance();
        if (manager && manager->Settings().GetBoolValue(Settings::SettingsValuesNames::ChordModeChordsSlideSounds)) {
            manager->GuitarAudioManager().PlayChordButtonSlide();
        }
    } else if (activeChordButton.Get() == &chordButton) {
        activeChordButton.Reset();
    }
    if (auto* chords = Chords()) {
        const auto* active = activeChordButton.Get();
        chords->SetActiveChord(active ? active->GetChord() : nullptr);
    }
}

// Unlike a click, this sets the button's state itself and plays no slide sound. The previous
// button is released first, so at most one stays enabled.
void ChordsPanel::Press(ChordButton& button)
{
    if (auto* previous = activeChordButton.Get(); previous && previous != &button) {
        previous->state(BUTTON_STATE::NORMAL);
    }
    activeChordButton = &button;
    button.state(BUTTON_STATE::ENABLE);
    if (auto* chords = Chords()) {
        chords->SetActiveChord(button.GetChord());
    }
}

// With no pressed button it returns before calling the manager.
void ChordsPanel::Release()
{
    auto* active = activeChordButton.Get();
    if (!active) {
        return;
    }
    active->state(BUTTON_STATE::NORMAL);
    activeChordButton.Reset();
    if (auto* chords = Chords()) {
        chords->SetActiveChord(nullptr);
    }
}

bool ChordsPanel::TrySelectChordButton()
{
    const std::string keyNote = LibaryKeyNote();
    const std::string name = LibaryChordName();
    for (const auto& ref : chordButtons) {
        auto* button = ref.Get();
        // A hidden button keeps the chord it had, so it must not count.
        if (!button || !button->GetGameObject().ActiveSelf()) {
            continue;
        }
        // Compared by key note and name rather than by identifier, so a stored chord matches
        // whichever voicing the library shows. The first match in slot order wins.
        const auto* chord = button->GetChord();
        if (chord && chord->Keynote() == keyNote && chord->Name() == name) {
            Press(*button);
            return true;
        }
    }
    Release();
    return false;
}

void ChordsPanel::ButtonClickAction(ChordLibraryEditButton& chordEditLibraryButton)
{
    auto* chords = Chords();
    if (!chords) {
        return;
    }
    using Types = ChordLibraryEditButton::ButtonTypes;
    if (chordEditLibraryButton.buttonType == Types::PreviousVariant ||
        chordEditLibraryButton.buttonType == Types::NextVariant) {
        StepVariant(chordEditLibraryButton.buttonType == Types::NextVariant ? 1 : -1);
        return;
    }
    if (chordEditLibraryButton.buttonType == ChordLibraryEditButton::ButtonTypes::Add) {
        auto* keys = keysLibraryList.Get();
        auto* names = namesLibraryList.Get();
        // Both lists need a choice, since the values are dereferenced right after this test.
        if (keys && names && keys->IsActiveButton() && names->IsActiveButton()) {
            chords->TryAddUserChord(*keys->ActiveButtonValue(), *names->ActiveButtonValue());
        }
        RefreshPanelView();
        return;
    }
    auto* active = activeChordButton.Get();
    // The chord, its index and the list size are taken before the removal. The list is held by
    // reference, so after RemoveUserChord it would no longer tell where the chord stood.
    const Chord* deleted = active ? active->GetChord() : nullptr;
    const auto& list = chords->UserChords();
    const auto index = static_cast<std::size_t>(std::find(list.begin(), list.end(), deleted) - list.begin());
    const std::size_t before = list.size();
    if (active && chords->RemoveUserChord(deleted)) {
        active->state(BUTTON_STATE::NORMAL);
        activeChordButton.Reset();
        // Cleared before the refresh, which enables the button showing the active chord and would
        // otherwise press it again.
        chords->SetActiveChord(nullptr);
        RefreshPanelView();
        // The last chord is kept with a message of its own: only a real delete can be undone.
        if (chords->UserChords().size() < before) {
            OfferUndo(*deleted, index);
        }
    } else {
        // Reached both when no button is pressed and when the manager turns the removal down.
        chords->FailRemoveUserChord();
    }
}

void ChordsPanel::OfferUndo(const Chord& deleted, std::size_t index)
{
    auto* gui = Platform::Engine::Get().FindObjectOfType<ChordModeGUIManager>();
    if (!gui) {
        return;
    }
    const auto text = Utils::Localization::LocalizationManager::Instance().GetStringFromResources(ChordDeletedTextId);
    std::string message = text.value_or(std::string(ChordDeletedTextId));
    // Only the first placeholder is filled in. A text without one, such as the fallback
    // identifier, is shown unchanged.
    if (const auto at = message.find("{0}"); at != std::string::npos) {
        message.replace(at, 3, deleted.FullName());
    }
    // Library chords live as long as the app, so the pointer outlasts the offer.
    const Chord* chord = &deleted;
    // The tap may come seconds later, so the panel is held through a reference that is tested
    // then, and the manager is looked up again. The panel is laid out anew only if the chord was
    // really put back.
    Platform::Ref<ChordsPanel> panel(this);
    gui->SpawnMessageInfo(
        message,
        [panel, chord, index] {
            auto* self = panel.Get();
            auto* chords = Chords();
            if (self && chords && chords->RestoreUserChord(chord, index)) {
                self->RefreshPanelView();
            }
        },
        UndoSeconds);
}

void ChordsPanel::Show()
{
    auto* library = chordsLibraryPanel.Get();
    if (!library) {
        return;
    }
    library->SetActive(true);
    if (auto* keys = keysLibraryList.Get()) {
        keys->UpdateChord();
    }
    if (auto* names = namesLibraryList.Get()) {
        names->UpdateChord();
    }
}

void ChordsPanel::Close()
{
    if (auto* library = chordsLibraryPanel.Get()) {
        library->SetActive(false);
    }
}

void ChordsPanel::ButtonTextClick(std::string /*name*/) { }

// Asks for the state in the hierarchy, so a library that is switched on under an inactive parent
// does not count as open.
bool ChordsPanel::IsOpen() const
{
    const auto* library = chordsLibraryPanel.Get();
    return library && library->ActiveInHierarchy();
}

std::string ChordsPanel::LibaryKeyNote() const
{
    // An empty stored key note counts as none and also gives the default.
    return libaryKeyNote && !libaryKeyNote->empty() ? *libaryKeyNote : std::string(DEFAULT_LIBRARY_KEYNOTE);
}

void ChordsPanel::LibaryKeyNote(const std::string& value)
{
    // Compares with the stored value, not with the getter's default: the first choice of "C" still
    // raises the event, and a second one does not.
    if (libaryKeyNote == value) {
        return;
    }
    libaryKeyNote = value;
    RaiseLibaryChordChange();
}

std::string ChordsPanel::LibaryChordName() const { return libaryChordName.value_or(std::string()); }

void ChordsPanel::LibaryChordName(const std::string& value)
{
    if (libaryChordName == value) {
        return;
    }
    libaryChordName = value;
    RaiseLibaryChordChange();
}

} // namespace Quorvel::Guitar
