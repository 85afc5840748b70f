#pragma once

#include "platform/sdl/SdlDeviceServices.h"

namespace Platform {

/// The page's device services: SDL's, except that a touch screen is known from the browser at once
/// (SDL learns of one only at its first touch, after the app chose how it takes input).
class WebDeviceServices : public SdlDeviceServices {
public:
    using SdlDeviceServices::SdlDeviceServices;
    bool TouchSupported() const override;
};

} // namespace Platform
