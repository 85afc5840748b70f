#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/input/Key.h"

namespace Quorvel::Guitar {

/// The app's own keys on a desktop, kept off the letters and digits (those play the instrument): Ctrl+Q
/// quits as the exit pop-up's "Yes" does, F11 fills the screen with the window or gives it back, F1 and
/// ? open the help overlay beside it on the same object. Escape stays the screens' back key.
class DesktopKeys : public Platform::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKey(const Platform::KeyEvent& key);

    Platform::Connection keyConnection;
};

} // namespace Quorvel::Guitar
