#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace Quorvel::QuorvelGUI {

/// Rows for the help overlay: a screen, or a feature on it, lists here what a user can press or do and
/// what that does, each a localized text id. The overlay shows the rows of every active KeyHelp, so a
/// new feature adds its keys by adding a KeyHelp beside itself.
class KeyHelp : public Platform::Component {
public:
    struct Row {
        std::string keysId;
        std::string actionId;
    };

    std::vector<Row> rows;
    /// Lower first: the app's own keys, then a screen's gestures, then a feature's keys.
    int order = 0;

    /// The rows of every active and enabled KeyHelp, by order, then in the order they were found.
    static std::vector<Row> CurrentRows();
};

} // namespace Quorvel::QuorvelGUI
