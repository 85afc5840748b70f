#pragma once

#include "app/OrientationListener.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/input/Touch.h"
#include "platform/render/ClipRect.h"
#include "ui/ListOrientation.h"
#include "ui/SetupListAt.h"
#include "ui/UIConstants.h"
#include "ui/UIRow.h"

namespace Platform {
class GameObject;
}

namespace Quorvel::QuorvelGUI {

/// A scrollable column (or row) of rows in world space. The list view's object frames the visible window
/// with its 2D box collider; its first child, the list object, holds the rows and is what scrolling moves.
/// This base keeps the shared state, the rebuild pipeline, the finger bookkeeping and the hand-off with
/// the buttons inside the list; UIListView adds layout, limits, rows and motion. Drawing is clipped to
/// the window.
class UIBaseListView : public Platform::Component {
public:
    /// When the list rebuilds itself.
    SetupListAt setupListAt = SetupListAt::OnEnable;
    ListOrientation orientationState = ListOrientation::VERTICAL;
    /// All touch handling is off. A rebuild sets it again.
    bool ListMovingBlocked = false;
    /// Copied into the list view while the list has no rows.
    const Platform::Template* emptyListTemplate = nullptr;

    /// Measures, lays out and bounds the list again; nothing while the list view is not active and enabled.
    void RebuildList();
    /// The two scroll limits: list-object world coordinates on the axis.
    void getFirstRowLocalPositionConstAndLastRowLocalPositionConst(float& first, float& last) const;
    /// Switches on the colliders of every button on the list view and below.
    void EnableCollidersInButtons();

    // The virtual operations keep one fixed order across the family, so access alternates below.

    /// The finger left the list or lifted: measures the fling speed.
    virtual void FingerOutOfList();
    /// The list's reaction to its press gesture.
    virtual void TouchDown(const Platform::TouchHit& hit);
    /// The list's reaction to a pan step.
    virtual void TouchMove(const Platform::TouchHit& hit);
    /// The list's reaction to a release, its own or one handed on by a button in it.
    virtual void TouchUp(const Platform::TouchHit& hit);
    /// Rebuild stage 1: stops the list's tasks, measures the window and counts the rows.
    virtual void ListFirstCalculate();
    /// Rebuild stage 2 (only with rows): layout and limits.
    virtual void ListSecondSetupCalculate();
    /// Rebuild stage 3 (only with rows): starts the bounds refresh.
    virtual void ListLastCalculate();
    /// A touch went down on a button in the list: the list takes note of it and holds still.
    virtual void BlockListMoving(const Platform::TouchHit& hit);
    /// The finger moved on a button in the list: the list may move again; the buttons' colliders go off
    /// (`onTouch`) or on.
    virtual void UnblockListMoving(const Platform::TouchHit& hit, bool onTouch = true);

protected:
    /// Finds the list object and makes sure drawing is clipped to the window.
    void Awake() override;
    /// Rebuilds (when set up to) and follows changes of orientation.
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    /// The R key rebuilds.
    void Update() override;

    bool Vertical() const { return orientationState == ListOrientation::VERTICAL; }
    static float OnAxis(bool vertical, Platform::Vector2 v) { return vertical ? v.y : v.x; }
    /// The list object's world coordinate on the scroll axis.
    float ListAxisPosition() const;
    /// Moves the list object along the scroll axis only.
    void SetListAxisPosition(float value);
    /// Records where and when a touch began.
    void TouchStart(const Platform::TouchHit& hit);
    /// Switches off the colliders of every button on the list view and below.
    void DisableCollidersInButtons();
    /// Keeps the clip in step with the window collider.
    void FitClipToWindow();
    /// Refreshes the end rows' edges every RowPositionCheckTimeCorountine seconds.
    Platform::Task CalculateFirstAndLastRowsPositionCorountine();

    float lastRowLocalPositionConst = 0;
    float firstRowLocalPositionConst = 0;
    Platform::TaskHandle rowsPositionCorountine;
    Platform::Vector2 fingerStartPos;
    Platform::Vector2 fingerLastPos;
    Platform::Vector2 listObjectCenter;
    float fingerMoveDifferenceX = 0;
    float fingerMoveDifferenceY = 0;
    float fingerMoveSpeed = 0;
    float fingerStartTime = 0;
    float fingerMoveTimeDifference = 0;
    float speedMultiplier = UIConstants::SlowdownMultiplier;
    bool listCanMove = true;
    bool listMoved = false;
    Platform::Vector2 slideStartPosition;
    Platform::Ref<Platform::GameObject> listObject;
    float listColliderHeight = 0;
    float listColliderWidth = 0;
    float firstRowTopOrLeftBounds = 0;
    float lastRowBotOrRightBounds = 0;
    float listHeight = 0;
    int listChildCounts = 0;
    Platform::Vector2 rowSize;
    Platform::Ref<Platform::GameObject> listEmptyObject;
    Platform::Ref<UIRow> firstRowParams;
    Platform::Ref<UIRow> lastRowParams;

private:
    void OnOrientationChange(Utils::OrientationListener::Orientation orientation);

    Platform::Ref<Platform::ClipRect> windowClip;
    Platform::Connection orientationConnection;
};

} // namespace Quorvel::QuorvelGUI
