#pragma once

#include "app/OrientationListener.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"

namespace Quorvel::Guitar {

/// On the strumming button menu: on screens wider than 16:9 the menu shrinks by the excess of the
/// aspect ratio, at most by MaxShrink, and its child "Sprite" grows by as much; again at every new
/// window shape, always from the scales the menu was made with.
class StrummingMenuRelativeScale : public Platform::Component {
public:
    static constexpr float WidestUnscaledAspect = 1.777f;
    /// Beyond this the buttons would grow too small to hit, and the backing would turn inside out.
    static constexpr float MaxShrink = 0.2f;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit();
    void OnScreenChange(Utils::OrientationListener::Orientation orientation);

    bool measured_ = false;
    Platform::Vector3 menuScale_;
    Platform::Vector3 spriteScale_;
    Platform::Connection screenChange_;
};

} // namespace Quorvel::Guitar
