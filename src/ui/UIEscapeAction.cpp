#include "ui/UIEscapeAction.h"

#include "platform/input/Input.h"

namespace Quorvel::QuorvelGUI {

void UIEscapeAction::Update()
{
    // The release, not the press: a held key waits until it is let go.
    if (Platform::Input::GetKeyUp(Platform::Key::Escape) && OnEscape.HasSubscribers()) {
        OnEscape.Invoke();
    }
}

} // namespace Quorvel::QuorvelGUI
