#pragma once

#include "platform/core/Component.h"
#include "ui/IPopUpInterface.h"

#include <string>

namespace Quorvel::Guitar {

/// The pop-up that asks the user to rate the app; its buttons record the answer and close it.
class RateUsPopUp : public Platform::Component, public IPopUpInterface {
public:
    /// The camera half-height the template was designed for.
    static constexpr float PROJECTED_CAMERA_SCALE = 4;

    /// Does nothing: the pop-up shows from its creation.
    void Show() override;
    /// Destroys the pop-up.
    void Close() override;
    /// "RateUsYes", "RateUsDont" and "RateUsNo" record their answer; every click closes the pop-up.
    void ButtonTextClick(std::string name) override;

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace Quorvel::Guitar
