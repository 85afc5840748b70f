#pragma once

#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "ui/UIButtonClick.h"

namespace Quorvel::Guitar {

class StrummingController;

/// A strumming button: while it is held, the action its object's name selects plays (the press starts
/// it, every release stops it). Its click on release is the base button's.
class UIStrummingButton : public QuorvelGUI::UIButtonClick {
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnStrummingPressed(Platform::Gesture& gesture);
    void OnStrummingReleased(Platform::Gesture& gesture);

    Platform::Ref<StrummingController> strummingController;
    Platform::Connection strummingPressConnection;
    Platform::Connection strummingReleaseConnection;
};

} // namespace Quorvel::Guitar
