/*
 * Finds the enclosing chords panel once in Awake and forwards each click to it after the base
 * handling; without a panel only the base handling runs.
 */
#include "chords/ChordLibraryEditButton.h"

#include "chords/ChordsPanel.h"
#include "platform/core/GameObject.h"

namespace Quorvel::Guitar {

void ChordLibraryEditButton::Awake()
{
    UIButtonClick::Awake();
    chordsPanel = GetGameObject().GetComponentInParent<ChordsPanel>();
}

void ChordLibraryEditButton::ButtonClick()
{
    UIButtonClick::ButtonClick();
    if (auto* panel = chordsPanel.Get()) {
        panel->ButtonClickAction(*this);
    }
}

} // namespace Quorvel::Guitar
