/*
 * Measures a list, clips it to its window and turns finger positions into travel and speed along
 * the scroll axis. The rows are the children of the view's first child, the list object. A rebuild
 * counts them, marks the first one and starts a task that refreshes the outer edges of the first
 * and last row at intervals. Touches arrive directly or through the buttons in the list, which can
 * hold the list still and release it again. This code records that the list moved and how fast the
 * finger went, and offers access to the list's position on its axis.
 */
#include "ui/UIBaseListView.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "ui/UIBaseButton.h"

#include <cmath>

namespace Quorvel::QuorvelGUI {

// ------------------------------------------------------------------------------------------ rebuild

void UIBaseListView::RebuildList()
{
    if (!IsActiveAndEnabled()) {
        return;
    }
    // The order matters: the first step stops the old tasks and counts the rows, and the last
    // starts the task that reads the row handles set before it. An empty list gets no such task.
    ListFirstCalculate();
    if (listChildCounts > 0) {
        ListSecondSetupCalculate();
        ListLastCalculate();
    }
}

void UIBaseListView::ListFirstCalculate()
{
    StopAllTasks();
    listCanMove = true;
    listMoved = false;

    auto& self = GetGameObject();
    listObject = self.ChildCount() > 0 ? self.Child(0) : nullptr;
    // These sizes are in world units and keep their earlier values when there is no collider; the
    // clip takes the collider's own size and offset instead.
    if (const auto* collider = self.GetComponent<Platform::BoxCollider2D>()) {
        const Platform::Vector3 size = collider->WorldBounds().Size();
        listColliderHeight = size.y;
        listColliderWidth = size.x;
    }
    FitClipToWindow();
    listChildCounts = listObject ? static_cast<int>(listObject->ChildCount()) : 0;
    const Platform::Vector3 centre = self.Position();
    listObjectCenter = {centre.x, centre.y};

    if (listChildCounts > 0) {
        if (auto* empty = listEmptyObject.Get()) {
            // Detached first, so the placeholder is no longer among the view's children, whenever
            // the engine carries out the destruction.
            empty->SetParent(nullptr);
            Platform::Engine::Get().Destroy(*empty);
            listEmptyObject = nullptr;
        }
        // A marker left by the last rebuild is reused, so lists that keep it do not gather more.
        Platform::GameObject* first = listObject->Child(0);
        UIRow* marker = first->GetComponent<UIRow>();
        if (!marker) {
            marker = &first->AddComponent<UIRow>();
        }
        // Both handles start on the same row, so both edges come from this one row until
        // lastRowParams is pointed at another.
        firstRowParams = marker;
        lastRowParams = marker;
        rowSize = marker->rowSize();
    } else if (emptyListTemplate && !listEmptyObject) {
        auto& empty = Platform::Engine::Get().Instantiate(*emptyListTemplate, &self);
        empty.SetLocalPosition({0, 0, 0});
        listEmptyObject = &empty;
    }
}

void UIBaseListView::ListSecondSetupCalculate() { }

void UIBaseListView::ListLastCalculate()
{
    // Within a rebuild the tasks are stopped already; this keeps a direct call from leaving two
    // loops running.
    StopTask(rowsPositionCorountine);
    rowsPositionCorountine = StartTask(CalculateFirstAndLastRowsPositionCorountine());
}

Platform::Task UIBaseListView::CalculateFirstAndLastRowsPositionCorountine()
{
    while (true) {
        // Waiting comes first, so the edges are refreshed one interval after the rebuild at the
        // earliest. The loop has no end of its own and runs until the task is stopped.
        co_await Platform::Seconds{UIConstants::RowPositionCheckTimeCorountine};
        // Read from the handles anew after each wait, since a row may be destroyed in between.
        const UIRow* first = firstRowParams.Get();
        const UIRow* last = lastRowParams.Get();
        if (first && last) {
            // The outer edges depend on the axis. In a vertical list with the first row at y 4 to
            // 5 and the last at y 0 to 1, the stored values are 5 and 0.
            if (Vertical()) {
                firstRowTopOrLeftBounds = first->boundsMax().y;
                lastRowBotOrRightBounds = last->boundsMin().y;
            } else {
                firstRowTopOrLeftBounds = first->boundsMin().x;
                lastRowBotOrRightBounds = last->boundsMax().x;
            }
        }
    }
}

void UIBaseListView::getFirstRowLocalPositionConstAndLastRowLocalPositionConst(float& first, float& last) const
{
    first = firstRowLocalPositionConst;
    last = lastRowLocalPositionConst;
}

void UIBaseListView::FitClipToWindow()
{
    auto* clip = windowClip.Get();
    if (!clip) {
        return;
    }
    // Without a window there is nothing to clip to.
    const auto* collider = GetGameObject().GetComponent<Platform::BoxCollider2D>();
    clip->SetEnabled(collider != nullptr);
    if (collider) {
        clip->size = collider->size;
        clip->offset = collider->offset;
    }
}

// ---------------------------------------------------------------------------------------- touches

void UIBaseListView::TouchStart(const Platform::TouchHit& hit)
{
    // Each new start forgets earlier movement, so travel and time count from this hit.
    listMoved = false;
    slideStartPosition = hit.point.XY();
    fingerStartPos = hit.point.XY();
    fingerStartTime = Platform::Time::Now();
}

void UIBaseListView::TouchDown(const Platform::TouchHit& hit)
{
    if (!ListMovingBlocked) {
        TouchStart(hit);
    }
}

void UIBaseListView::TouchMove(const Platform::TouchHit& hit)
{
    if (ListMovingBlocked) {
        return;
    }
    fingerLastPos = hit.point.XY();
    // Start minus current position: a finger going up from y 1 to y 3 gives -2. The threshold
    // below therefore compares the size of the travel without its sign.
    fingerMoveDifferenceX = fingerStartPos.x - fingerLastPos.x;
    fingerMoveDifferenceY = fingerStartPos.y - fingerLastPos.y;
    const float travel = Vertical() ? fingerMoveDifferenceY : fingerMoveDifferenceX;
    if (listCanMove && std::fabs(travel) >= UIConstants::ListSensitivity) {
        listMoved = true;
    }
}

void UIBaseListView::TouchUp(const Platform::TouchHit& hit)
{
    if (ListMovingBlocked) {
        return;
    }
    // Has to be stored before FingerOutOfList, which works out the travel from it.
    fingerLastPos = hit.point.XY();
    FingerOutOfList();
    EnableCollidersInButtons();
    listCanMove = true;
}

void UIBaseListView::FingerOutOfList()
{
    fingerMoveTimeDifference = std::fabs(fingerStartTime - Platform::Time::Now());
    fingerMoveDifferenceX = fingerStartPos.x - fingerLastPos.x;
    fingerMoveDifferenceY = fingerStartPos.y - fingerLastPos.y;
    EnableCollidersInButtons();
    const float travel = Vertical() ? fingerMoveDifferenceY : fingerMoveDifferenceX;
    // A travel of -2 over a time of 0.5 gives -4 times ListMoveSpeed. A release at the very time
    // of the start gives 0 instead of a division by zero.
    fingerMoveSpeed =
        fingerMoveTimeDifference > 0 ? travel / fingerMoveTimeDifference * UIConstants::ListMoveSpeed : 0.0f;
}

void UIBaseListView::BlockListMoving(const Platform::TouchHit& hit)
{
    TouchStart(hit);
    // A separate lock from ListMovingBlocked: TouchMove still measures the finger but does not
    // mark the list as moved. UnblockListMoving, an unblocked TouchUp or a rebuild lifts it.
    listCanMove = false;
}

void UIBaseListView::UnblockListMoving(const Platform::TouchHit& hit, bool onTouch)
{
    if (onTouch) {
        DisableCollidersInButtons();
    } else {
        EnableCollidersInButtons();
    }
    // Restarts the measuring here, so the distance covered while blocked does not count towards
    // ListSensitivity.
    TouchStart(hit);
    listCanMove = true;
}

void UIBaseListView::EnableCollidersInButtons()
{
    // Searched on each call, so buttons in rows added since the last one are included.
    for (UIBaseButton* button : GetGameObject().GetComponentsInChildren<UIBaseButton>()) {
        button->EnableCollider();
    }
}

void UIBaseListView::DisableCollidersInButtons()
{
    for (UIBaseButton* button : GetGameObject().GetComponentsInChildren<UIBaseButton>()) {
        button->DisableCollider();
    }
}

// -------------------------------------------------------------------------------------- placement

float UIBaseListView::ListAxisPosition() const
{
    const Platform::Vector3 at = listObject ? listObject->Position() : Platform::Vector3{};
    return Vertical() ? at.y : at.x;
}

void UIBaseListView::SetListAxisPosition(float value)
{
    auto* object = listObject.Get();
    if (!object) {
        return;
    }
    // The whole position is read and written back, so the other axes keep their values.
    Platform::Vector3 at = object->Position();
    (Vertical() ? at.y : at.x) = value;
    object->SetPosition(at);
}

// ---------------------------------------------------------------------------------------- lifecycle

void UIBaseListView::Awake()
{
    auto& self = GetGameObject();
    listObject = self.ChildCount() > 0 ? self.Child(0) : nullptr;
    // Rows scrolled past the window's edges must not paint over the screen around the list.
    windowClip = self.GetComponent<Platform::ClipRect>();
    // A clip already on the object is reused, and FitClipToWindow then overwrites its size and
    // offset if the view has a collider.
    if (!windowClip) {
        windowClip = &self.AddComponent<Platform::ClipRect>();
    }
    FitClipToWindow();
}

void UIBaseListView::OnEnable()
{
    orientationConnection =
        Utils::OrientationListener::OrientationChange.Connect(this, &UIBaseListView::OnOrientationChange);
    if (setupListAt == SetupListAt::OnEnable) {
        RebuildList();
    }
}

void UIBaseListView::OnDisable() { orientationConnection.Reset(); }

void UIBaseListView::Start()
{
    if (setupListAt == SetupListAt::Start) {
        RebuildList();
    }
}

void UIBaseListView::Update()
{
    // Rebuilds by hand whatever setupListAt says, even with DoNotSetup.
    if (Platform::Input::GetKeyDown(Platform::Key::R)) {
        RebuildList();
        Platform::Log::Debug("REBUILED");
    }
}

void UIBaseListView::OnOrientationChange(Utils::OrientationListener::Orientation)
{
    // The count dates from the last rebuild: a list that was empty then is left alone, even if
    // rows have been added since.
    if (listChildCounts > 0) {
        RebuildList();
    }
}

} // namespace Quorvel::QuorvelGUI
