#pragma once

#include "platform/core/Component.h"

#include <string>

namespace Quorvel::QuorvelGUI {

/// The short text an icon-only button shows after the mouse has rested on it for a moment
/// (UIHoverHighlight shows it): a localized text id.
class UITooltip : public Platform::Component {
public:
    std::string textId;
};

} // namespace Quorvel::QuorvelGUI
