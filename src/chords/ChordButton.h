#pragma once

#include "guitar/GuitarSetup.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "ui/UIButtonState.h"

namespace Platform {
class TextMesh;
}

namespace Quorvel::Guitar {

class Chord;
class ChordsPanel;

/// One user chord in the chords panel: pressing it toggles it and hands it to the panel, which makes
/// its chord the active one (or none, when it was switched off).
class ChordButton : public QuorvelGUI::UIButtonState {
public:
    /// The button's index in the panel, set by the panel's layout.
    int id = 0;
    /// The widest the caption may be, in world units; a longer name is drawn smaller. Set in the scene.
    float maxTextWidth = 0;

    const Chord* GetChord() const { return currentChord; }
    /// Stores the chord and shows its full name ("Am", "G7"), under a capo with its shape below it.
    void SetChord(const Chord* chord);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void ButtonClick() override;

private:
    void OnGuitarSetupChanged(const GuitarSetup::Values& values);
    Platform::Connection setupConnection_;
    // A library chord: the chords manager keeps it for the whole run.
    const Chord* currentChord = nullptr;
    Platform::Ref<Platform::TextMesh> text;
    float textSize = 0;
    Platform::Ref<ChordsPanel> chordsPanel;
};

} // namespace Quorvel::Guitar
