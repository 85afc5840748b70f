#include "chords/ChordButton.h"

#include "chords/Chord.h"
#include "chords/ChordsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace Quorvel::Guitar {

void ChordButton::Awake()
{
    UIButtonState::Awake();
    text = GetGameObject().GetComponentInChildren<Platform::TextMesh>(true);
    chordsPanel = GetGameObject().GetComponentInParent<ChordsPanel>();
}

void ChordButton::SetChord(const Chord* chord)
{
    currentChord = chord;
    if (auto* label = text.Get()) {
        label->text = chord ? chord->FullName() : std::string();
    }
}

void ChordButton::ButtonClick()
{
    UIButtonState::ButtonClick();
    if (auto* panel = chordsPanel.Get()) {
        panel->ButtonClickAction(*this);
    }
}

} // namespace Quorvel::Guitar
