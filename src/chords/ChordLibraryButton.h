#pragma once

#include "platform/core/Object.h"
#include "ui/UIButtonState.h"

#include <cstdint>
#include <string>

namespace Platform {
class TextMesh;
}

namespace Quorvel::Guitar {

class ChordLibraryUIList;

/// One entry of a chord library list (a key note or a chord name): a tap chooses it through its list,
/// which decides its state; the button does not toggle itself. The choice falls when the finger lifts
/// on the entry without having dragged, so a scroll that starts on an entry chooses nothing.
class ChordLibraryButton : public QuorvelGUI::UIButtonState {
public:
    enum class ButtonTypes : std::int32_t { KeyNote = 0, Name = 1, Derivation = 2 };

    /// What the entry stands for; set in the scene.
    ButtonTypes buttonType = ButtonTypes::KeyNote;
    /// Shown instead of an empty value (a major chord's name is empty); set in the scene.
    std::string emptyValueText;

    const std::string& TextValue() const { return textValue; }
    /// Stores the value and shows it.
    void TextValue(const std::string& value);

    void TouchDown(const Platform::TouchHit& hit) override;
    void TouchMove(const Platform::TouchHit& hit) override;
    void TouchUp(const Platform::TouchHit& hit) override;

protected:
    void ButtonClick() override;

private:
    ChordLibraryUIList* List();

    Platform::Ref<ChordLibraryUIList> chordLibraryUIList;
    std::string textValue;
    Platform::Ref<Platform::TextMesh> text;
    bool tapPending = false;
    Platform::Vector3 pressedAt;
};

} // namespace Quorvel::Guitar
