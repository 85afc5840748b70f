/*
 * Keeps one button's caption in step with its chord and the capo. SetChord builds and fits the
 * text, a change of the guitar setup runs it again with the stored chord, and a click is passed on
 * to the panel found in Awake. Until Awake has found the label, SetChord only stores the chord.
 */
#include "chords/ChordButton.h"

#include "chords/Chord.h"
#include "chords/ChordVoicings.h"
#include "chords/ChordsPanel.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace Quorvel::Guitar {

void ChordButton::Awake()
{
    UIButtonState::Awake();
    text = GetGameObject().GetComponentInChildren<Platform::TextMesh>(true);
    if (const auto* label = text.Get()) {
        // The scene's font size is read once, before any fitting changes it, since each fit starts
        // from it.
        textSize = label->fontSize;
    }
    chordsPanel = GetGameObject().GetComponentInParent<ChordsPanel>();
}

void ChordButton::SetChord(const Chord* chord)
{
    currentChord = chord;
    if (auto* label = text.Get()) {
        // Under a capo the hand's shape stands beside the chord it sounds.
        const auto shape = chord
            ? ChordVoicings::ShapeName(*chord, GuitarSetup::Get(GuitarSetup::Current(), GuitarSetup::Value::Capo))
            : std::string();
        label->text = chord ? chord->FullName() + (shape.empty() ? "" : "\n" + shape) : std::string();
        // Back to full size before measuring, or a caption shrunk earlier would be measured small.
        // With size 10, a limit of 2 and a width of 4, the size becomes 5; a limit of 0 turns
        // fitting off.
        label->fontSize = textSize;
        const float width = label->WorldBounds().Size().x;
        if (maxTextWidth > 0 && width > maxTextWidth) {
            label->fontSize = textSize * maxTextWidth / width;
        }
    }
}

void ChordButton::OnEnable()
{
    UIButtonState::OnEnable();
    setupConnection_ = GuitarSetup::Changed().Connect(this, &ChordButton::OnGuitarSetupChanged);
}

void ChordButton::OnDisable()
{
    setupConnection_.Reset();
    UIButtonState::OnDisable();
}

void ChordButton::OnGuitarSetupChanged(const GuitarSetup::Values&) { SetChord(currentChord); }

void ChordButton::ButtonClick()
{
    UIButtonState::ButtonClick();
    if (auto* panel = chordsPanel.Get()) {
        panel->ButtonClickAction(*this);
    }
}

} // namespace Quorvel::Guitar
