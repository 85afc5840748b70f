/*
 * Lays rows out along one axis, measures them to find the two positions where the list may rest,
 * and moves the list object between those positions. A rebuild places the rows, marks the
 * outermost ones and derives the limits from their edges, so layout has to precede measuring.
 * Gesture events feed the touch handlers, which drag the list directly; a fast release starts a
 * glide, and the glide ends in a bounce check against the same limits. Wheel steps and moves by
 * rows take a separate damped glide. That glide and the bounce share one velocity, so a new
 * movement normally stops the earlier ones first.
 */
#include "ui/UIListView.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::QuorvelGUI {

namespace {

// Damped motion closes in by ever smaller steps, so the glide loops finish on this tolerance
// instead of waiting for exact equality.
constexpr float ListArrivedDistance = 0.0001f;
constexpr float MoveAtRowsTime = 0.05f;
constexpr float SubMenuTime = 0.1f;

} // namespace

// ------------------------------------------------------------------------------------------ rebuild

void UIListView::ListFirstCalculate()
{
    UIBaseListView::ListFirstCalculate();
    // Glides started before the rebuild aim at targets taken from the old limits, so they must not
    // run on into the new layout.
    StopAllTasks();
    // ComputeLimits can set the blocked flag but does not clear it, and its horizontal branch
    // leaves smallerThanCollider alone. Both therefore have to start out false here.
    smallerThanCollider = false;
    ListMovingBlocked = false;
    wasOut = false;
    if (auto* pan = panGesture.Get()) {
        // The list pans together with the buttons' own pans, so a drag that starts on a button scrolls.
        for (Platform::PanGesture* other : GetGameObject().GetComponentsInChildren<Platform::PanGesture>()) {
            pan->AddFriendlyGesture(*other);
        }
    }
    // The limits are list positions worked out from row edges measured with the list object at
    // this origin. Measuring a scrolled list would mix the scroll offset into them. Depth is kept.
    if (auto* object = listObject.Get()) {
        object->SetLocalPosition({0, 0, object->LocalPosition().z});
    }
}

void UIListView::ListSecondSetupCalculate()
{
    // Rows must stand in their places before their edges are read below. The layout calls are
    // virtual, so a derived list can arrange its rows differently.
    if (Vertical()) {
        SetUpVerticalList();
    } else {
        SetUpHorizontalList();
    }

    auto* object = listObject.Get();
    if (!object) {
        return;
    }
    // Markers from the previous rebuild go first, since a row that was outermost then may now lie
    // in the middle.
    for (UIRow* marker : object->GetComponentsInChildren<UIRow>(true)) {
        Platform::Engine::Get().Destroy(*marker);
    }
    if (object->ChildCount() == 0) {
        return;
    }
    // A column starts at its highest row; a row of rows, whose rows share one y, at its leftmost.
    const bool vertical = Vertical();
    Platform::GameObject* first = object->Child(0);
    Platform::GameObject* last = object->Child(0);
    // Keys run downward from first to last on both axes, so one comparison serves both. Column
    // rows at y 0, -2, -4 give keys 0, -2, -4; a row of rows at x 0, 3, 6 gives 0, -3, -6. The
    // strict comparisons keep the earlier child on a tie.
    float firstKey = -10000;
    float lastKey = 10000;
    for (Platform::GameObject* row : object->Children()) {
        const Platform::Vector3 at = row->LocalPosition();
        const float key = vertical ? at.y : -at.x;
        if (key > firstKey) {
            firstKey = key;
            first = row;
        }
        if (key < lastKey) {
            lastKey = key;
            last = row;
        }
    }
    firstRowParams = &first->AddComponent<UIRow>();
    // A single row carries one marker that serves as both ends, so the measured list height is
    // that row's own extent.
    lastRowParams = last == first ? firstRowParams : Platform::Ref<UIRow>(&last->AddComponent<UIRow>());
    ComputeLimits();
}

// Each limit is the list position that brings an outer row edge onto the matching window edge.
// Needs both row markers; without them the limits stay as they were.
void UIListView::ComputeLimits()
{
    const UIRow* firstRow = firstRowParams.Get();
    const UIRow* lastRow = lastRowParams.Get();
    if (!firstRow || !lastRow) {
        return;
    }
    if (Vertical()) {
        const float c = listObjectCenter.y;
        const float first = firstRow->boundsMax().y - c;
        const float last = lastRow->boundsMin().y - c;
        listHeight = std::fabs(first - last);
        const float h = listColliderHeight;
        // When the rows fit, both limits coincide, so a list dragged away has a single place to
        // bounce back to. Blocking touches on top of that is optional.
        if (listHeight <= h) {
            lastRowLocalPositionConst = c;
            firstRowLocalPositionConst = c;
            smallerThanCollider = true;
            if (blockListIfSmallerThanCollider) {
                ListMovingBlocked = true;
            }
        } else {
            // With c = 0, h = 10, a top edge at 1 and a bottom edge at -19, the first limit is 5 -
            // 1 = 4 and the last is -5 + 19 = 14. The last limit exceeds the first by the list
            // height minus the window, 20 - 10, so a column scrolls toward larger y.
            lastRowLocalPositionConst = c - h * 0.5f - last;
            firstRowLocalPositionConst = c + h * 0.5f - first;
            smallerThanCollider = false;
        }
    } else {
        const float c = listObjectCenter.x;
        const float first = firstRow->boundsMin().x - c;
        const float last = lastRow->boundsMax().x - c;
        listHeight = std::fabs(first - last);
        const float w = listColliderWidth;
        if (listHeight <= w) {
            lastRowLocalPositionConst = c;
            firstRowLocalPositionConst = c;
        } else {
            // The order is reversed here: with c = 0, w = 10 and edges at -1 and 19, the first
            // limit is -5 + 1 = -4 and the last is 5 - 19 = -14.
            lastRowLocalPositionConst = c + w * 0.5f - last;
            firstRowLocalPositionConst = c - w * 0.5f - first;
        }
    }
    // Centring depends on listHeight and smallerThanCollider, which are known only now, so the
    // layout runs a second time with them.
    if (setupListOnCenterIfSmallerThanCollider) {
        if (Vertical()) {
            SetUpVerticalList();
        } else {
            SetUpHorizontalList();
        }
    }
}

void UIListView::ListLastCalculate() { UIBaseListView::ListLastCalculate(); }

void UIListView::SetUpVerticalList()
{
    auto* object = listObject.Get();
    if (!object) {
        return;
    }
    float y = startYLocal;
    // Row positions are row centres, hence the half row taken off. Three rows of height 2 without
    // gaps have listHeight 6, so y starts at 3 - 1 = 2 and the rows land at 2, 0 and -2, centred
    // on the list object.
    if (setupListOnCenterIfSmallerThanCollider && smallerThanCollider) {
        y = listHeight * 0.5f - rowSize.y * 0.5f;
    }
    for (Platform::GameObject* row : object->Children()) {
        row->SetLocalPosition({startXLocal, y, row->LocalPosition().z});
        y -= rowSize.y + rowsDifference;
    }
}

void UIListView::SetUpHorizontalList()
{
    auto* object = listObject.Get();
    if (!object || object->ChildCount() == 0) {
        return;
    }
    // Child order decides the place. Starting at 0 with rows 3 wide and a gap of 1, the rows go to
    // x 0, 4 and 8.
    float x = startXLocal;
    for (Platform::GameObject* row : object->Children()) {
        row->SetLocalPosition({x, startYLocal, row->LocalPosition().z});
        x += rowSize.x + rowsDifference;
    }
}

// ------------------------------------------------------------------------------------------- rows

Platform::GameObject* UIListView::RowAt(int index) const
{
    // Null stands for a missing list object as well as an index out of range, so callers need a
    // single test.
    const auto* object = listObject.Get();
    if (!object || index < 0 || static_cast<std::size_t>(index) >= object->ChildCount()) {
        return nullptr;
    }
    return object->Child(static_cast<std::size_t>(index));
}

void UIListView::InsertRow(const Platform::Template& row, std::size_t index)
{
    auto* object = listObject.Get();
    if (!object) {
        return;
    }
    // Made at the world origin, then moved under the list object where it stands.
    auto& made = Platform::Engine::Get().Instantiate(row);
    made.SetPosition({0, 0, 0});
    made.SetParent(object);
    made.SetSiblingIndex(index);
    RowsChanged();
}

// The cast turns -1 into the largest index, which lies past the end and so means last place.
void UIListView::AddRowAtLast(const Platform::Template& row) { InsertRow(row, static_cast<std::size_t>(-1)); }

void UIListView::AddRowAtStart(const Platform::Template& row) { InsertRow(row, 0); }

void UIListView::AddAtIndex(const Platform::Template& row, int index)
{
    // Appending is AddRowAtLast's job: an index past the last row is refused.
    if (index < 0 || index > listChildCounts - 1) {
        Platform::Log::Warning("Index out of exception");
        return;
    }
    InsertRow(row, static_cast<std::size_t>(index));
}

void UIListView::RemoveRowAtLast()
{
    const auto* object = listObject.Get();
    if (object && object->ChildCount() > 0) {
        Platform::GameObject* row = object->Child(object->ChildCount() - 1);
        // Detached before destruction, so the rebuild that follows neither lays out nor measures
        // the outgoing row, whenever the engine really destroys it.
        row->SetParent(nullptr);
        Platform::Engine::Get().Destroy(*row);
        RowsChanged();
    }
}

void UIListView::RemoveRowAStart(const Platform::Template*)
{
    if (Platform::GameObject* row = RowAt(0)) {
        row->SetParent(nullptr);
        Platform::Engine::Get().Destroy(*row);
        RowsChanged();
    }
}

void UIListView::RemoveAtIndex(const Platform::Template*, int index)
{
    if (index > listChildCounts - 1) {
        return;
    }
    // A negative index passes the test above and is stopped here, because RowAt returns null for
    // it.
    if (Platform::GameObject* row = RowAt(index)) {
        row->SetParent(nullptr);
        Platform::Engine::Get().Destroy(*row);
        RowsChanged();
    }
}

// The bounce check compares the list position with the limits, so it has to come after the rebuild
// that renews them.
void UIListView::RowsChanged()
{
    RebuildList();
    CheckDirectionForBounce();
}

// The percentage applies to the current gaps and row scales, so calls accumulate: 50 twice leaves
// a gap of 2 at 0.5. A value of 100 keeps the sizes and still rebuilds.
void UIListView::RescaleList(float percent, bool scaleMainCollider)
{
    const float p = percent / 100.0f;
    if (scaleMainCollider) {
        if (auto* collider = GetGameObject().GetComponent<Platform::BoxCollider2D>()) {
            collider->size = {p * listColliderWidth, p * listColliderHeight};
        }
    }
    rowsDifference *= p;
    if (const auto* object = listObject.Get()) {
        for (Platform::GameObject* row : object->Children()) {
            row->SetLocalScale(row->LocalScale() * p);
        }
    }
    RebuildList();
}

// -------------------------------------------------------------------------------------- sub-menus

void UIListView::AddSubMenuAtIndex(int index)
{
    Platform::GameObject* row = RowAt(index);
    Platform::GameObject* subMenu = row ? row->Find("SubMenuObject/SubMenu") : nullptr;
    if (!subMenu) {
        return;
    }
    // Taken before anything moves, as the loop below compares other rows with this height.
    const float rowY = row->Position().y;
    // The remembered sub-menu is the open or closed state, so one call opens and the next closes.
    const bool opening = !subMenuObject;
    if (opening) {
        subMenu->SetActive(true);
        const auto* collider = subMenu->GetComponent<Platform::BoxCollider2D>();
        // The size is kept in a member because closing must undo exactly the shift that opening
        // made. Without a collider the size is zero and no row moves.
        subMenuSize = collider ? collider->size : Platform::Vector2{};
        subMenu->SetPosition(row->Position());
    }
    // For a sub-menu 3 high, opening shifts by -3: the rows below drop by 3 at once while the
    // sub-menu glides down. Closing applies +3.
    const float shift = opening ? -subMenuSize.y : subMenuSize.y;
    StopTask(subMenuCorountine);
    subMenuCorountine = StartTask(MoveSubMenu(subMenu, subMenu->LocalPosition().y + shift, !opening));
    for (Platform::GameObject* other : listObject->Children()) {
        if (other->Position().y < rowY) {
            Platform::Vector3 local = other->LocalPosition();
            local.y += shift;
            other->SetLocalPosition(local);
        }
    }
    // The column's bottom edge moved by the shift, so its last limit moves the opposite way.
    // Opening a sub-menu 3 high takes a limit of 14 to 17, which lets the lowered rows be scrolled
    // into view.
    lastRowLocalPositionConst -= shift;
    subMenuObject = opening ? subMenu : nullptr;
}

Platform::Task UIListView::MoveSubMenu(Platform::Ref<Platform::GameObject> subMenu, float target, bool deactivate)
{
    // In a horizontal list there is no glide, and a closing sub-menu is deactivated straight away.
    if (Vertical()) {
        while (true) {
            co_await Platform::NextFrame{};
            // Looked up again after each wait, because the sub-menu may have been destroyed
            // between frames.
            auto* menu = subMenu.Get();
            if (!menu) {
                co_return;
            }
            Platform::Vector3 local = menu->LocalPosition();
            local.y = Platform::Mathf::SmoothDamp(local.y, target, yVelocitySubMenu, SubMenuTime,
                                                  Platform::Time::DeltaTime());
            menu->SetLocalPosition(local);
            if (std::fabs(local.y - target) < ListArrivedDistance) {
                break;
            }
        }
    }
    // Deactivation waits for the glide to end, so a closing sub-menu stays visible while it moves.
    if (auto* menu = subMenu.Get(); menu && deactivate) {
        menu->SetActive(false);
    }
}

// ----------------------------------------------------------------------------------------- motion

void UIListView::TouchDown(const Platform::TouchHit& hit)
{
    if (ListMovingBlocked) {
        return;
    }
    // A press catches a list that is still gliding or bouncing.
    StopListMovingCorountines();
    TouchStart(hit);
}

void UIListView::TouchMove(const Platform::TouchHit& hit)
{
    if (ListMovingBlocked) {
        return;
    }
    UIBaseListView::TouchMove(hit);
    // A glide left running would pull the list away from the finger.
    StopListMovingCorountines();
    // One to one with the finger, unclamped: the bounce brings an overpulled list back.
    SetListAxisPosition(ListAxisPosition() + OnAxis(Vertical(), fingerLastPos - slideStartPosition));
    // Moving the start along makes the next step cover just the new travel; otherwise earlier
    // travel would be added again.
    slideStartPosition = hit.point.XY();
}

void UIListView::TouchUp(const Platform::TouchHit& hit) { UIBaseListView::TouchUp(hit); }

void UIListView::FingerOutOfList()
{
    UIBaseListView::FingerOutOfList();
    // Both paths end in a bounce check, since MoveList performs one when it finishes. Stopping the
    // old task first keeps two glides from moving the list together.
    if (listMoved && std::fabs(fingerMoveSpeed) >= UIConstants::ListMoveSensitivity) {
        StopTask(moveListCorountine);
        moveListCorountine = StartTask(MoveList());
    } else {
        CheckDirectionForBounce();
    }
}

void UIListView::BlockListMoving(const Platform::TouchHit& hit)
{
    TouchStart(hit);
    listCanMove = false;
    StopTask(bounceCorountine);
    StopTask(moveListCorountine);
}

void UIListView::UnblockListMoving(const Platform::TouchHit& hit, bool)
{
    DisableCollidersInButtons();
    TouchStart(hit);
    listCanMove = true;
    StopTask(bounceCorountine);
}

void UIListView::StopListMovingCorountines()
{
    StopTask(moveListCorountine);
    StopTask(bounceCorountine);
    StopTask(moveAtRowsCorountine);
}

Platform::Task UIListView::MoveList()
{
    // Each glide starts from the first slowdown again, so a long-lived list slows past its ends as a new one.
    speedMultiplier = UIConstants::SlowdownMultiplier;
    const float window = Vertical() ? listColliderHeight : listColliderWidth;
    const float maxOvershoot = window * UIConstants::MaxOvershootOfWindow;
    while (std::fabs(fingerMoveSpeed) > UIConstants::ListMoveSensitivity) {
        co_await Platform::NextFrame{};
        // Travel is per frame and not scaled by frame time. A positive speed moves the list toward
        // smaller coordinates.
        const float d = fingerMoveSpeed * UIConstants::DistanceMoveMultiplier;
        const float from = ListAxisPosition();
        const float at = from - d;
        const float inside = ClampToLimits(at);
        // With limits 4 and 14 and an allowed overshoot of 2, a step from 13 to 17 would end 3
        // outside, so the list is put at 16 and the glide stops.
        if (std::fabs(at - inside) >= maxOvershoot) {
            // Past an end the glide stops a short way out, however fast it came; one that starts
            // farther out than that stays for the bounce to bring back.
            if (std::fabs(from - ClampToLimits(from)) < maxOvershoot) {
                SetListAxisPosition(inside + (at > inside ? maxOvershoot : -maxOvershoot));
            }
            break;
        }
        SetListAxisPosition(at);
        if (listObject) {
            curPosition = listObject->Position();
        }
        // Clamping returns a position within the limits unchanged, so exact equality is a sound
        // test for being inside. Outside, the multiplier itself changes per frame, making the
        // slowdown progressive.
        fingerMoveSpeed *= at == inside ? UIConstants::SpeedSlowdownListMultiplier : speedMultiplier;
        if (at != inside) {
            speedMultiplier *= UIConstants::SecondSlowdownMultiplier;
        }
    }
    // Reached both when the speed runs out and when the overshoot cap ends the loop.
    CheckDirectionForBounce();
}

void UIListView::CheckDirectionForBounce()
{
    StopTask(bounceCorountine);
    const float at = ListAxisPosition();
    const float inside = ClampToLimits(at);
    if (at == inside) {
        return;
    }
    // Any distance past an end springs back, not only past the window's centre.
    bounceCorountine = StartTask(Bounce(inside == firstRowLocalPositionConst ? "upLeft" : "downRight"));
}

Platform::Task UIListView::Bounce(std::string direction)
{
    // Any text other than "upLeft" selects the last limit.
    return MoveToAxisPosition(direction == "upLeft" ? firstRowLocalPositionConst : lastRowLocalPositionConst,
                              UIConstants::BounceListTime);
}

void UIListView::MoveListAtRows(int rowsCount)
{
    const float step = OnAxis(Vertical(), rowSize);
    float target = step * static_cast<float>(rowsCount) + ListAxisPosition();
    if (Vertical()) {
        // With limits 4 and 14, rows 2 high and the list at 4, a count of 3 goes to 10, while 6
        // would reach 16 and is cut to 14.
        if (!(firstRowLocalPositionConst <= target && target <= lastRowLocalPositionConst)) {
            target = rowsCount > 0 ? lastRowLocalPositionConst : firstRowLocalPositionConst;
        }
    } else {
        // A row of rows scrolls toward smaller x: its first limit is the larger one.
        target = ClampToLimits(target);
    }
    StopTask(moveAtRowsCorountine);
    moveAtRowsTarget = target;
    moveAtRowsCorountine = StartTask(MoveToAxisPosition(target, MoveAtRowsTime));
}

float UIListView::ClampToLimits(float position) const
{
    // std::clamp requires its lower bound not to exceed the upper one, and the first limit is the
    // smaller in a scrolling column but the larger in a row of rows.
    return std::clamp(position, std::min(firstRowLocalPositionConst, lastRowLocalPositionConst),
                      std::max(firstRowLocalPositionConst, lastRowLocalPositionConst));
}

Platform::Task UIListView::MoveToAxisPosition(float target, float smoothTime)
{
    while (true) {
        co_await Platform::NextFrame{};
        const float at =
            Platform::Mathf::SmoothDamp(ListAxisPosition(), target, yVelocity, smoothTime, Platform::Time::DeltaTime());
        SetListAxisPosition(at);
        if (std::fabs(at - target) < ListArrivedDistance) {
            co_return;
        }
    }
}

void UIListView::OnWheel(const Platform::WheelScroll& scroll)
{
    // Only the innermost list under the pointer scrolls, and only when the pointer is not over
    // something else drawn above it.
    if (ListMovingBlocked || !scroll.hit.isHit2D || !scroll.hit.target ||
        scroll.hit.target->GetComponentInParent<UIListView>() != this) {
        return;
    }
    // Rolling toward the user (down, or right) shows later rows.
    const int rows = static_cast<int>(std::lround(scroll.steps.x - scroll.steps.y));
    // Scroll amounts that round to zero leave a running glide undisturbed.
    if (rows == 0) {
        return;
    }
    const float pitch = OnAxis(Vertical(), rowSize) + rowsDifference;
    // Steps that come faster than the glide add up.
    const float from = IsTaskRunning(moveAtRowsCorountine) ? moveAtRowsTarget : ListAxisPosition();
    const float travel = pitch * static_cast<float>(rows);
    // Later rows lie toward larger y in a column and smaller x in a row of rows, hence the
    // opposite signs.
    const float target = ClampToLimits(Vertical() ? from + travel : from - travel);
    // Must follow the running check above, which would otherwise find the row glide already
    // stopped and lose its pending travel.
    StopListMovingCorountines();
    moveAtRowsTarget = target;
    moveAtRowsCorountine = StartTask(MoveToAxisPosition(target, MoveAtRowsTime));
}

// -------------------------------------------------------------------------------------- gestures

void UIListView::OnPressed(Platform::Gesture& gesture)
{
    if (const auto hit = gesture.GetScreenPositionHitData(); hit.isHit2D) {
        TouchDown(hit);
    }
}

void UIListView::OnReleased(Platform::Gesture& gesture)
{
    if (const auto hit = gesture.GetScreenPositionHitData(); hit.isHit2D) {
        TouchUp(hit);
    }
}

void UIListView::OnPanned(Platform::Gesture& gesture)
{
    if (const auto hit = gesture.GetScreenPositionHitData(); hit.isHit2D) {
        // Coming back over the window rearms the leave handling. The flag lets FingerOutOfList run
        // once per exit; without it, further pan events outside would restart the glide.
        wasOut = false;
        TouchMove(hit);
    } else if (!wasOut) {
        FingerOutOfList();
        wasOut = true;
    }
}

// ---------------------------------------------------------------------------------------- lifecycle

void UIListView::Awake()
{
    UIBaseListView::Awake();
    auto& self = GetGameObject();
    panGesture = self.GetComponent<Platform::PanGesture>();
    pressGesture = self.GetComponent<Platform::PressGesture>();
    releaseGesture = self.GetComponent<Platform::ReleaseGesture>();
    if (auto* press = pressGesture.Get()) {
        press->ignoreChildren = true;
    }
    if (auto* release = releaseGesture.Get()) {
        release->ignoreChildren = true;
    }
}

void UIListView::OnEnable()
{
    UIBaseListView::OnEnable();
    // A list may lack some of these gestures, so each is connected only if Awake found it.
    if (auto* press = pressGesture.Get()) {
        pressConnection = press->Pressed.Connect(this, &UIListView::OnPressed);
    }
    if (auto* release = releaseGesture.Get()) {
        releaseConnection = release->Released.Connect(this, &UIListView::OnReleased);
    }
    if (auto* pan = panGesture.Get()) {
        panConnection = pan->Panned.Connect(this, &UIListView::OnPanned);
    }
    // The wheel signal comes from the shared input object, not from a gesture on this list, so
    // OnWheel has to work out whether the scroll is meant for it.
    wheelConnection = Platform::Input::Get().WheelScrolled.Connect(this, &UIListView::OnWheel);
}

void UIListView::OnDisable()
{
    UIBaseListView::OnDisable();
    // Undoes the connections made in OnEnable, so a disabled list no longer reacts to input and
    // enabling it again does not connect twice.
    pressConnection.Reset();
    releaseConnection.Reset();
    panConnection.Reset();
    wheelConnection.Reset();
}

} // namespace Quorvel::QuorvelGUI
