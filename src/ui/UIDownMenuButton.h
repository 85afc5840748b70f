#pragma once

#include "platform/core/Connection.h"
#include "platform/input/Touch.h"
#include "ui/UIAnimatedButtonClick.h"

#include <string_view>

namespace Quorvel::Guitar {

/// The button that opens the drop-down menu beside it (the sibling "DownMenuButtons"); the menu starts
/// closed, and a touch that begins anywhere but on the button or the menu closes it.
class UIDownMenuButton : public QuorvelGUI::UIAnimatedButtonClick {
public:
    static constexpr std::string_view MenuObjectName = "DownMenuButtons";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTouch(const Platform::Touch& touch);

    Platform::Connection touchConnection;
};

} // namespace Quorvel::Guitar
