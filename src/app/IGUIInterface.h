#pragma once

namespace Quorvel::QuorvelGUI {

/// Four touch callbacks of a GUI element.
class IGUIInterface {
public:
    virtual ~IGUIInterface() = default;

    virtual void TouchDown() = 0;
    virtual void TouchMove() = 0;
    virtual void TouchUp() = 0;
    virtual void HoverEnd() = 0;
};

} // namespace Quorvel::QuorvelGUI
