#pragma once

#include "platform/core/Object.h"
#include "ui/UIListView.h"

#include <vector>

namespace Quorvel::QuorvelGUI {

/// An endless carousel of icons: the focus icon sits at the centre, icons near the centre grow toward
/// the focus scale, an icon that scrolls off one end comes back at the other, and a released carousel
/// glides and then settles on the nearest icon. It never bounces.
class UIItemsList : public UIListView {
public:
    /// Icon scale at the centre.
    float onIconFocusScale = 1.1f;
    /// Icon scale one item distance from the centre and beyond.
    float onIconDefaultScale = 0.7f;
    /// The icon the layout puts at the centre.
    int focusListOnItemIndex = 0;

    /// The main camera's view height in world units (recomputed at each read).
    static float WORLD_SCREEN_HEIGHT();
    /// The main camera's view width in world units (recomputed at each read).
    static float WORLD_SCREEN_WIDTH();
    /// The line through (X1, Y1) and (X2, Y2): y = a x + b; both 0 when X1 equals X2.
    static void GetLinearFunctionValues(float X1, float Y1, float X2, float Y2, float& a, float& b);

    void TouchDown(const Platform::TouchHit& hit) override;
    void TouchMove(const Platform::TouchHit& hit) override;
    void TouchUp(const Platform::TouchHit& hit) override;
    /// The window becomes the whole view; the item distance is half of it on the axis.
    void ListFirstCalculate() override;
    void ListLastCalculate() override;
    void BlockListMoving(const Platform::TouchHit& hit) override;
    void UnblockListMoving(const Platform::TouchHit& hit, bool onTouch = true) override;
    void StopListMovingCorountines() override;
    /// The ring layout around the focus icon.
    void SetUpHorizontalList() override;
    void SetUpVerticalList() override;
    /// A carousel has no ends to bounce back from.
    void CheckDirectionForBounce() override;
    /// The carousel's glide, ending in settling.
    Platform::Task MoveList() override;

    /// Takes the icons, gives them the default scale and works out the scale line.
    virtual void GetParameters();
    /// Settles on the nearest icon slot, gliding or at once.
    virtual void CheckIconPosition(bool moveWithSmoothDamp = true);
    /// Moves an icon that left one end to the other end.
    virtual void CalculateItemsPosition();
    virtual void MoveListToIconPosition(float position);
    /// Scales the icons near the centre, after `time` seconds and then every 0.01 s.
    virtual Platform::Task GetIconsOnScreenToResize(float time);
    /// Glides the list to `position` in about 0.2 s.
    virtual Platform::Task MoveToPositionSmoothDamp(float position);

protected:
    float itemsDistance = 0;
    float yVelocityNew = 0;
    std::vector<Platform::Ref<Platform::GameObject>> icons;
    int leftUpIndex = 0;
    int rightDownIndex = 0;
    float leftUpBounds = 0;
    float rightDownBounds = 0;
    Platform::TaskHandle carouselMoveCorountine;
    Platform::TaskHandle settleCorountine;
    Platform::TaskHandle resizeCorountine;
    float a = 0;
    float b = 0;
    float scale = 0;

private:
    /// Places the icons in their ring slots along the axis.
    void PlaceRing();
    float AxisOf(const Platform::GameObject& icon) const;
    int WrapIndex(int index) const;
};

} // namespace Quorvel::QuorvelGUI
