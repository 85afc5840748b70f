#pragma once

#include "platform/core/Component.h"

namespace Quorvel::Guitar {

/// On the strumming button menu: on screens wider than 16:9 the menu shrinks by the excess of the
/// aspect ratio, and its child "Sprite" grows by as much, once before the first frame.
class StrummingMenuRelativeScale : public Platform::Component {
public:
    static constexpr float WidestUnscaledAspect = 1.777f;

protected:
    void Start() override;
};

} // namespace Quorvel::Guitar
