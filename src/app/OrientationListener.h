#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Task.h"

#include <cstdint>

namespace Quorvel::Utils {

/// Lets the screen turn freely and announces every change of the screen's size as a change of
/// orientation. Buttons and list views rebuild themselves on it.
class OrientationListener : public Platform::Component {
public:
    enum class Orientation : std::int32_t { LANDSCAPE = 0, PORTRAIT = 1 };
    using OrientationChangeAction = Platform::Event<Orientation>::Function;

    /// Raised with the new orientation when the screen's size changes; a square screen is portrait.
    static inline Platform::Event<Orientation> OrientationChange;

    /// Runs the size check now instead of waiting for the next frame.
    void CheckOrientationManual();

protected:
    void Awake() override;

private:
    Platform::Task CheckOrientation();
    void CheckSize();

    Platform::TaskHandle checkOrientation;
    float Screen_width = 0;
    float Screen_height = 0;
};

} // namespace Quorvel::Utils
