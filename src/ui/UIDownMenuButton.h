#pragma once

#include "ui/UIAnimatedButtonClick.h"

#include <string_view>

namespace Quorvel::Guitar {

/// The button that opens the drop-down menu beside it (the sibling "DownMenuButtons"); the menu starts
/// closed.
class UIDownMenuButton : public QuorvelGUI::UIAnimatedButtonClick {
public:
    static constexpr std::string_view MenuObjectName = "DownMenuButtons";

protected:
    void Awake() override;
};

} // namespace Quorvel::Guitar
