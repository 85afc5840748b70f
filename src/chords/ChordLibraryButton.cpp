#include "chords/ChordLibraryButton.h"

#include "chords/ChordLibraryUIList.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "ui/UIConstants.h"

namespace Quorvel::Guitar {

void ChordLibraryButton::TextValue(const std::string& value)
{
    textValue = value;
    if (!text) {
        text = GetGameObject().GetComponentInChildren<Platform::TextMesh>(true);
    }
    if (auto* label = text.Get()) {
        // Only the caption gets the substitute; textValue stays empty, so comparisons with an
        // empty chord name still match.
        label->text = value.empty() ? emptyValueText : value;
    }
}

void ChordLibraryButton::TouchDown(const Platform::TouchHit& hit)
{
    // The base stops the button's tasks and lets the list hold still under the finger.
    UIBaseButton::TouchDown(hit);
    tapPending = true;
    pressedAt = hit.point;
}

void ChordLibraryButton::TouchMove(const Platform::TouchHit& hit)
{
    // A drag belongs to the list from its first step on.
    UIButtonState::TouchMove(hit);
    tapPending = false;
}

void ChordLibraryButton::TouchUp(const Platform::TouchHit& hit)
{
    // Travel counts as a drag even where no pan step was reported for it.
    const bool still = (hit.point - pressedAt).Length() < QuorvelGUI::UIConstants::ListSensitivity;
    const bool tapped =
        tapPending && still && hit.target && (hit.target == &GetGameObject() || hit.target->IsChildOf(GetGameObject()));
    tapPending = false;
    UIButtonState::TouchUp(hit);
    if (tapped && state() != QuorvelGUI::BUTTON_STATE::DISABLE) {
        ButtonClick();
    }
}

void ChordLibraryButton::ButtonClick()
{
    UIBaseButton::ButtonClick();
    if (auto* owner = List()) {
        owner->ButtonClickAction(*this);
    }
}

ChordLibraryUIList* ChordLibraryButton::List()
{
    if (!chordLibraryUIList) {
        chordLibraryUIList = GetGameObject().GetComponentInParent<ChordLibraryUIList>();
    }
    return chordLibraryUIList.Get();
}

} // namespace Quorvel::Guitar
