#pragma once

#include "platform/core/Math.h"

namespace Platform::detail {

/// A box in screen pixels as the main camera sees it in the world (unchanged without a camera).
Bounds ScreenBoxToWorld(const Bounds& screen);

} // namespace Platform::detail
