#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace Quorvel::QuorvelGUI {

/// Turns the back key into one app-wide notification: each frame in which the key is released, every
/// handler subscribed to OnEscape is called once. Screens subscribe while they are enabled.
class UIEscapeAction : public Platform::Component {
public:
    using EscapeAction = Platform::Event<>::Function;

    /// Shared by every watcher; each watcher in the scene raises it once per release.
    static inline Platform::Event<> OnEscape;

protected:
    void Update() override;
};

} // namespace Quorvel::QuorvelGUI
