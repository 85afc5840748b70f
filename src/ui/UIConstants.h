#pragma once

#include <string>

namespace Quorvel::QuorvelGUI {

/// The numbers of the list motion, and the text form of a boolean.
class UIConstants {
public:
    /// From finger speed to fling speed.
    static constexpr float ListMoveSpeed = 2.0f;
    /// Finger travel along the axis, in world units, after which a drag moves the list.
    static constexpr float ListSensitivity = 0.2f;
    /// The least fling speed that starts or keeps up a glide.
    static constexpr float ListMoveSensitivity = 3.0f;
    /// Seconds between two refreshes of the end rows' edges.
    static constexpr float RowPositionCheckTimeCorountine = 0.1f;
    /// Smooth time of the bounce back.
    static constexpr float BounceListTime = 0.1f;
    /// First value of the slowdown past the ends.
    static constexpr float SlowdownMultiplier = 0.1f;
    /// Applied to the slowdown past the ends after every glide step.
    static constexpr float SecondSlowdownMultiplier = 0.5f;
    /// Per-step speed factor while the rows still cover the window centre.
    static constexpr float SpeedSlowdownListMultiplier = 0.96f;
    /// The farthest a glide runs past an end, as a share of the window along the axis.
    static constexpr float MaxOvershootOfWindow = 0.1f;
    /// Distance of a glide step per unit of speed.
    static constexpr float DistanceMoveMultiplier = 0.01f;

    /// "true" or "false".
    static std::string Bool(bool value) { return value ? "true" : "false"; }
};

} // namespace Quorvel::QuorvelGUI
