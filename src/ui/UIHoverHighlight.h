#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/UIRect.h"
#include "platform/render/UIText.h"

namespace Quorvel::QuorvelGUI {

class UIBaseButton;

/// Shows which button the resting mouse is over: a lighter face with an outline laid over the button,
/// which moves nothing. When the button carries a UITooltip and the mouse has rested on it for
/// TooltipDelaySeconds, its text shows beside the pointer. Only a mouse hovers: a touch ends it all.
class UIHoverHighlight : public Platform::Component {
public:
    static constexpr float TooltipDelaySeconds = 0.6f;

    /// The button under the resting mouse, if any.
    UIBaseButton* HoveredButton() const { return hovered_.Get(); }
    /// The tooltip's text while it shows, else empty.
    std::string ShownTooltip() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Follows the button under the pointer, which may move or go while the pointer rests.
    void LateUpdate() override;

private:
    void OnHover(const Platform::PointerHover& hover);
    void Follow(Platform::Vector2 pointer);
    void Clear();
    void PlaceTooltip(Platform::Vector2 pointer);

    Platform::Ref<Platform::UIRect> face_;
    Platform::Ref<Platform::UIRect> tipBack_;
    Platform::Ref<Platform::UIText> tipText_;
    Platform::Ref<UIBaseButton> hovered_;
    // When the pointer came to rest on the hovered button, on the engine clock (a loop at rest does not
    // count frames, so the delay is measured, not added up).
    double hoveredSince_ = 0;
    bool tipShown_ = false;
    Platform::Connection hoverConnection;
};

} // namespace Quorvel::QuorvelGUI
