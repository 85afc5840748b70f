#pragma once

#include "platform/core/Object.h"
#include "ui/UIButtonClick.h"

#include <cstdint>

namespace Quorvel::Guitar {

class ChordsPanel;

/// Add (the chosen library chord into the user list) or Delete (the pressed chord) on the library screen.
class ChordLibraryEditButton : public QuorvelGUI::UIButtonClick {
public:
    enum class ButtonTypes : std::int32_t { Add = 0, Delete = 1, PreviousVariant = 2, NextVariant = 3 };

    /// Set in the scene.
    ButtonTypes buttonType = ButtonTypes::Add;

protected:
    void Awake() override;
    void ButtonClick() override;

private:
    Platform::Ref<ChordsPanel> chordsPanel;
};

} // namespace Quorvel::Guitar
