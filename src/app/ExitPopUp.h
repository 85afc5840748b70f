#pragma once

#include "platform/core/Component.h"
#include "ui/IPopUpInterface.h"

#include <string>
#include <string_view>

namespace Quorvel::Guitar {

/// The pop-up that asks before leaving the app: "Yes" ends it, "No" closes the pop-up.
class ExitPopUp : public Platform::Component, public IPopUpInterface {
public:
    /// The camera half-height the template was designed for.
    static constexpr float PROJECTED_CAMERA_SCALE = 4;
    static constexpr std::string_view PREFAB_PATH = "ExitPopUp";

    /// Does nothing: the pop-up shows from its creation.
    void Show() override;
    /// Destroys the pop-up.
    void Close() override;
    /// Logs the name; "Yes" ends the app, "No" closes the pop-up, any other name does nothing.
    void ButtonTextClick(std::string name) override;

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace Quorvel::Guitar
