/*
 * Links a chord to its caption and passes presses up to the panel. Awake finds both the caption
 * and the panel and records the caption's font size, which SetChord uses as the full size for each
 * chord it shows.
 */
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
    if (const auto* label = text.Get()) {
        textSize = label->fontSize;
    }
    chordsPanel = GetGameObject().GetComponentInParent<ChordsPanel>();
}

void ChordButton::SetChord(const Chord* chord)
{
    currentChord = chord;
    if (auto* label = text.Get()) {
        label->text = chord ? chord->FullName() : std::string();
        // Back to full size before measuring; otherwise a long name's reduced size would carry
        // over to the next chord.
        label->fontSize = textSize;
        const float width = label->WorldBounds().Size().x;
        if (maxTextWidth > 0 && width > maxTextWidth) {
            // With a size of 10, a limit of 4 and a measured width of 5, the caption is drawn at
            // 8.
            label->fontSize = textSize * maxTextWidth / width;
        }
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
