#pragma once

#include "platform/core/Object.h"
#include "platform/render/Animation.h"
#include "ui/UIButtonState.h"

#include <string_view>

namespace Quorvel::QuorvelGUI {

/// A state button that swells when switched on and shrinks back when switched off, by two clips of
/// the animation on its object.
class UIButtonStateBubble : public UIButtonState {
public:
    static constexpr std::string_view BubbleInClip = "ButtonBubbleIn";
    static constexpr std::string_view BubbleOutClip = "ButtonBubbleOut";

    /// Toggles with its clip; the press is not handed to a list and captures no default sprite.
    void TouchDown(const Platform::TouchHit& hit) override;

protected:
    void Awake() override;

    Platform::Ref<Platform::Animation> animatorButton;
};

} // namespace Quorvel::QuorvelGUI
