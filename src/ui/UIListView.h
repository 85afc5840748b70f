#pragma once

#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/input/Gesture.h"
#include "platform/input/Input.h"
#include "platform/input/PanGesture.h"
#include "ui/UIBaseListView.h"

#include <string>

namespace Quorvel::QuorvelGUI {

/// A list view that lays its rows out in a column or a row, bounds the scrolling to its rows, follows the
/// finger, glides after a fling, bounces back past its ends and moves by whole rows. Rows can be added,
/// removed, rescaled, and a row's sub-menu opened below it. The mouse wheel over the window scrolls it
/// one row per step.
class UIListView : public UIBaseListView {
public:
    /// Local position of the first row inside the list object.
    float startXLocal = 0;
    float startYLocal = 0;
    /// Gap between neighbouring rows.
    float rowsDifference = 0;
    /// A vertical list whose rows fit in the window ignores touches.
    bool blockListIfSmallerThanCollider = false;
    /// A vertical list whose rows fit in the window centres them.
    bool setupListOnCenterIfSmallerThanCollider = false;

    bool SmallerThanCollider() const { return smallerThanCollider; }
    void SmallerThanCollider(bool value) { smallerThanCollider = value; }

    /// Scales rows and gaps (and the window, with `scaleMainCollider`) by `percent` / 100, then rebuilds.
    void RescaleList(float percent, bool scaleMainCollider);
    /// Opens the sub-menu of the row at `index` ("SubMenuObject/SubMenu" below it), or closes the open
    /// one; close with the index that opened it.
    void AddSubMenuAtIndex(int index);
    /// Glides by whole rows; a target past the limits goes to the limit on that side.
    void MoveListAtRows(int rowsCount);

    void FingerOutOfList() override;
    void TouchDown(const Platform::TouchHit& hit) override;
    void TouchMove(const Platform::TouchHit& hit) override;
    void TouchUp(const Platform::TouchHit& hit) override;
    void ListFirstCalculate() override;
    void ListSecondSetupCalculate() override;
    void ListLastCalculate() override;
    void BlockListMoving(const Platform::TouchHit& hit) override;
    void UnblockListMoving(const Platform::TouchHit& hit, bool onTouch = true) override;

protected:
    /// Finds the gestures; touches that began on children do not press or release the list.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

public:
    /// Stops the glide, the bounce and the move by rows.
    virtual void StopListMovingCorountines();
    virtual void SetUpHorizontalList();
    virtual void SetUpVerticalList();
    /// Starts a bounce back when the list lies past either limit.
    virtual void CheckDirectionForBounce();
    /// Glides toward the first ("upLeft") or the last limit.
    virtual Platform::Task Bounce(std::string direction);
    /// The glide after a fling.
    virtual Platform::Task MoveList();
    /// Rows are made from `row` and destroyed by position; each change rebuilds.
    virtual void AddRowAtLast(const Platform::Template& row);
    virtual void RemoveRowAtLast();
    virtual void AddRowAtStart(const Platform::Template& row);
    virtual void AddAtIndex(const Platform::Template& row, int index);
    /// `row` is not used: the first row goes.
    virtual void RemoveRowAStart(const Platform::Template* row);
    /// `row` is not used: the row at `index` goes.
    virtual void RemoveAtIndex(const Platform::Template* row, int index);

protected:
    Platform::TaskHandle bounceCorountine;
    Platform::TaskHandle moveAtRowsCorountine;
    Platform::TaskHandle moveListCorountine;
    float yVelocity = 0;
    bool smallerThanCollider = false;
    Platform::Vector3 curPosition;
    Platform::Ref<Platform::PanGesture> panGesture;
    Platform::Ref<Platform::PressGesture> pressGesture;
    Platform::Ref<Platform::ReleaseGesture> releaseGesture;
    Platform::Ref<Platform::GameObject> subMenuObject;
    Platform::Vector2 subMenuSize;
    Platform::TaskHandle subMenuCorountine;
    float yVelocitySubMenu = 0;
    bool wasOut = false;

private:
    void OnPressed(Platform::Gesture& gesture);
    void OnReleased(Platform::Gesture& gesture);
    void OnPanned(Platform::Gesture& gesture);
    void OnWheel(const Platform::WheelScroll& scroll);
    /// Rebuilds and bounces after a change of rows.
    void RowsChanged();
    /// Makes a row from `row` and puts it at `index` among the rows (past the end: last).
    void InsertRow(const Platform::Template& row, std::size_t index);
    void ComputeLimits();
    /// The position brought within the two limits, whichever order they come in.
    float ClampToLimits(float position) const;
    /// Glides the list object's axis coordinate to `target` with `smoothTime`.
    Platform::Task MoveToAxisPosition(float target, float smoothTime);
    Platform::Task MoveSubMenu(Platform::Ref<Platform::GameObject> subMenu, float target, bool deactivate);
    Platform::GameObject* RowAt(int index) const;

    float moveAtRowsTarget = 0;
    Platform::Connection pressConnection;
    Platform::Connection releaseConnection;
    Platform::Connection panConnection;
    Platform::Connection wheelConnection;
};

} // namespace Quorvel::QuorvelGUI
