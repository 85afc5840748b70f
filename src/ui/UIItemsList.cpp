/*
 * Lays the icons out as a ring that scrolls without end and comes to rest on an icon step. A
 * rebuild sizes the window to the screen, collects the icons, places them and starts the resize
 * task. While the finger or a glide moves the list, CalculateItemsPosition carries an icon that
 * passed one end over to the other. A release starts MoveList, which glides until slow and then
 * hands over to a smooth settle. Layout and recycling share the icon spacing, end indices and
 * bounds, so GetParameters has to run before PlaceRing.
 */
#include "ui/UIItemsList.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/UIImage.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Quorvel::QuorvelGUI {

namespace {

// A glide ends once its speed has fallen to this value, and the settle takes over.
constexpr float CarouselMoveSensitivity = 5.0f;
constexpr float SettleTime = 0.2f;
constexpr float FirstResizeWait = 0.06f;
constexpr float ItemsArrivedDistance = 0.0001f;

std::string Describe(Platform::Vector3 v)
{
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return text;
}

} // namespace

float UIItemsList::WORLD_SCREEN_HEIGHT()
{
    // The orthographic size is half the view's height: a size of 5 gives 10 world units. Without a
    // main camera the result is 0.
    const auto* camera = Platform::Camera::Main();
    return camera ? 2.0f * camera->orthographicSize : 0.0f;
}

float UIItemsList::WORLD_SCREEN_WIDTH()
{
    const auto& screen = Platform::Screen::Get();
    if (screen.Height() <= 0) {
        return 0;
    }
    // Follows the screen's aspect: a world height of 10 on a 1280 by 720 screen gives 10 / 720 *
    // 1280, about 17.8.
    return WORLD_SCREEN_HEIGHT() / static_cast<float>(screen.Height()) * static_cast<float>(screen.Width());
}

// Finds the line y = a * x + b through two points: (0, 1) and (2, 0.5) give a = -0.25 and b = 1.
// Equal X values have no such line and give zeros, which avoids the division by zero.
void UIItemsList::GetLinearFunctionValues(float X1, float Y1, float X2, float Y2, float& a, float& b)
{
    if (X1 != X2) {
        a = (Y1 - Y2) / (X1 - X2);
        b = Y2 - a * X2;
    } else {
        a = 0;
        b = 0;
    }
}

// ------------------------------------------------------------------------------------------ rebuild

void UIItemsList::ListFirstCalculate()
{
    // The base stage counts the rows and measures the window. The collider is resized after that,
    // so the width, height and clip have to be taken again below.
    UIListView::ListFirstCalculate();
    auto& self = GetGameObject();
    if (auto* collider = self.GetComponent<Platform::BoxCollider2D>()) {
        const Platform::Vector2 world{WORLD_SCREEN_WIDTH(), WORLD_SCREEN_HEIGHT()};
        const auto* camera = Platform::Camera::Main();
        if (self.GetComponent<Platform::UIImage>() && camera) {
            collider->size = camera->WorldToScreenPoint({world.x, world.y, 1});
        } else {
            collider->size = world;
        }
        const Platform::Vector3 size = collider->WorldBounds().Size();
        listColliderWidth = size.x;
        listColliderHeight = size.y;
        FitClipToWindow();
    }
    // Half the window, so an icon at the centre has its neighbours centred on the window's edges.
    itemsDistance = 0.5f * (Vertical() ? listColliderHeight : listColliderWidth);
    GetParameters();
}

void UIItemsList::GetParameters()
{
    // PlaceRing searches for the ends starting from these zeros; bounds left from an earlier
    // layout would hide the new ends.
    leftUpBounds = 0;
    rightDownBounds = 0;
    icons.clear();
    const auto* object = listObject.Get();
    if (!object) {
        return;
    }
    const auto count = std::min(static_cast<std::size_t>(std::max(listChildCounts, 0)), object->ChildCount());
    for (std::size_t i = 0; i < count; ++i) {
        icons.emplace_back(object->Child(i));
    }
    if (icons.empty()) {
        return;
    }
    for (auto& icon : icons) {
        icon->SetLocalScale({onIconDefaultScale, onIconDefaultScale, onIconDefaultScale});
    }
    if (itemsDistance == 0) {
        a = 0;
        b = 0;
    } else {
        // The line behind scale = b - a * distance, where b works out as the focus scale. With
        // default 1, focus 1.5 and spacing 2, a is 0.25 and b is 1.5, so an icon 1 unit from the
        // centre gets 1.25.
        a = (onIconFocusScale - onIconDefaultScale) / itemsDistance;
        b = onIconDefaultScale + itemsDistance * a;
    }
}

void UIItemsList::ListLastCalculate()
{
    UIListView::ListLastCalculate();
    // The resize task has no end of its own, so the old one has to stop or each rebuild would add
    // another.
    StopTask(resizeCorountine);
    resizeCorountine = StartTask(GetIconsOnScreenToResize(FirstResizeWait));
}

// ------------------------------------------------------------------------------------------ layout

int UIItemsList::WrapIndex(int index) const
{
    // The remainder of a negative number is negative in C++, so n is added before the second
    // remainder: -1 of 5 gives 4. An empty ring gives 0.
    const int n = static_cast<int>(icons.size());
    return n == 0 ? 0 : ((index % n) + n) % n;
}

float UIItemsList::AxisOf(const Platform::GameObject& icon) const
{
    const Platform::Vector3 at = icon.Position();
    return Vertical() ? at.y : at.x;
}

// Puts the focus icon at the start position and the others on both sides of it. With four icons
// and focus 0, icons 0 to 3 get the steps k = 0, 1, -2 and -1.
void UIItemsList::PlaceRing()
{
    const int n = static_cast<int>(icons.size());
    const float d = itemsDistance;
    for (int j = 0; j < n; ++j) {
        auto* icon = icons[static_cast<std::size_t>(WrapIndex(focusListOnItemIndex + j))].Get();
        if (!icon) {
            continue;
        }
        const float k = static_cast<float>(j < n / 2 ? j : j - n);
        const float z = icon->LocalPosition().z;
        icon->SetLocalPosition(Vertical() ? Platform::Vector3{startXLocal, startYLocal - d * k, z}
                                          : Platform::Vector3{startXLocal + d * k, startYLocal, z});
    }
    // The ends, found from the bounds GetParameters left at 0.
    for (int i = 0; i < n; ++i) {
        const auto* icon = icons[static_cast<std::size_t>(i)].Get();
        if (!icon) {
            continue;
        }
        const float t = AxisOf(*icon);
        if (Vertical()) {
            if (t - d > leftUpBounds) {
                leftUpIndex = i;
                leftUpBounds = t - d;
            }
            if (t + d < rightDownBounds) {
                rightDownIndex = i;
                rightDownBounds = t + d;
            }
        } else {
            // Each bound lies one spacing beyond its end icon. With those four icons in a row
            // around world 0 and a spacing of 2, the left end is icon 2 with bound -6 and the
            // right end is icon 1 with bound 4.
            if (t <= leftUpBounds) {
                leftUpIndex = i;
                leftUpBounds = t - d;
            }
            if (t >= rightDownBounds) {
                rightDownIndex = i;
                rightDownBounds = t + d;
            }
        }
    }
}

void UIItemsList::SetUpHorizontalList()
{
    if (listChildCounts > 0 && !icons.empty()) {
        PlaceRing();
    }
}

void UIItemsList::SetUpVerticalList()
{
    // A list smaller than the window is a plain column; otherwise the icons form the ring.
    if (!smallerThanCollider) {
        if (listChildCounts > 0 && !icons.empty()) {
            PlaceRing();
        }
        return;
    }
    const auto* object = listObject.Get();
    if (!object) {
        return;
    }
    // Starts half a row below the list's top edge: with height 10, rows of 2 and a gap of 0.5, the
    // rows sit at 4, 1.5, -1 and so on.
    float y = listHeight * 0.5f - rowSize.y * 0.5f;
    for (Platform::GameObject* row : object->Children()) {
        row->SetLocalPosition({startXLocal, y, row->LocalPosition().z});
        y -= rowSize.y + rowsDifference;
        Platform::Log::Debug(" rowPos.transform.localPosition " + Describe(row->Position()));
    }
}

// ----------------------------------------------------------------------------------------- recycling

void UIItemsList::CalculateItemsPosition()
{
    if (icons.empty()) {
        return;
    }
    // The indices outlive a rebuild, so after one with fewer icons they may point past the end.
    const int lastIndex = static_cast<int>(icons.size()) - 1;
    leftUpIndex = std::clamp(leftUpIndex, 0, lastIndex);
    rightDownIndex = std::clamp(rightDownIndex, 0, lastIndex);
    const float d = itemsDistance;
    auto icon = [this](int index) { return icons[static_cast<std::size_t>(index)].Get(); };
    auto moveOnAxis = [this](Platform::GameObject& target, float t) {
        Platform::Vector3 at = target.Position();
        (Vertical() ? at.y : at.x) = t;
        target.SetPosition(at);
    };
    Platform::GameObject* leftUp = icon(leftUpIndex);
    Platform::GameObject* rightDown = icon(rightDownIndex);
    if (!leftUp || !rightDown) {
        return;
    }

    // The icon past the right or lower end comes back before the left or upper end.
    const bool pastRightDown =
        Vertical() ? rightDownBounds > AxisOf(*rightDown) + d : AxisOf(*rightDown) > rightDownBounds;
    // The moved icon becomes the new left or upper end, and the one before it in the ring becomes
    // the right or lower end. The bounds stay as they are, since they mark fixed places in the
    // world.
    if (pastRightDown) {
        moveOnAxis(*rightDown, Vertical() ? AxisOf(*leftUp) + d : AxisOf(*leftUp) - d);
        const int moved = rightDownIndex;
        leftUpIndex = moved;
        rightDownIndex = moved - 1 < 0 ? lastIndex : moved - 1;
        // The check below needs the new ends, not the icons from before the move.
        leftUp = icon(leftUpIndex);
        rightDown = icon(rightDownIndex);
    }

    const bool pastLeftUp = Vertical() ? leftUpBounds < AxisOf(*leftUp) - d : AxisOf(*leftUp) < leftUpBounds;
    // The mirror case. One call moves at most one icon past each end.
    if (pastLeftUp) {
        moveOnAxis(*leftUp, Vertical() ? AxisOf(*rightDown) - d : AxisOf(*rightDown) + d);
        const int moved = leftUpIndex;
        rightDownIndex = moved;
        leftUpIndex = moved + 1 > lastIndex ? 0 : moved + 1;
    }
}

// ------------------------------------------------------------------------------------------ motion

void UIItemsList::TouchDown(const Platform::TouchHit& hit)
{
    // The glide and the settle both write the list's position, so they stop before the finger
    // takes over.
    StopListMovingCorountines();
    UIListView::TouchDown(hit);
}

void UIItemsList::TouchMove(const Platform::TouchHit& hit)
{
    UIListView::TouchMove(hit);
    // Runs after the base has handled the pan step, so the ends are checked at the list's new
    // position.
    CalculateItemsPosition();
}

void UIItemsList::TouchUp(const Platform::TouchHit& hit)
{
    if (!ListMovingBlocked) {
        // Calls the base class directly and so passes over UIListView's own release; the glide
        // here is MoveList's.
        UIBaseListView::TouchUp(hit);
    }
    StopListMovingCorountines();
    if (GetGameObject().ActiveInHierarchy()) {
        // Starts even without a fling: at low speed the loop in MoveList is skipped and the list
        // only settles.
        carouselMoveCorountine = StartTask(MoveList());
    }
}

void UIItemsList::BlockListMoving(const Platform::TouchHit& hit)
{
    UIListView::BlockListMoving(hit);
    StopTask(settleCorountine);
}

void UIItemsList::UnblockListMoving(const Platform::TouchHit& hit, bool onTouch)
{
    UIListView::UnblockListMoving(hit, onTouch);
    StopTask(settleCorountine);
}

void UIItemsList::StopListMovingCorountines()
{
    UIListView::StopListMovingCorountines();
    StopTask(settleCorountine);
    StopTask(carouselMoveCorountine);
}

// Stays empty because a ring has no end to bounce back from.
void UIItemsList::CheckDirectionForBounce() { }

Platform::Task UIItemsList::MoveList()
{
    // A speed of 10 moves the list by 0.1 in the first step and takes 17 steps of factor 0.96 to
    // drop below 5.
    while (std::fabs(fingerMoveSpeed) > CarouselMoveSensitivity) {
        co_await Platform::NextFrame{};
        SetListAxisPosition(ListAxisPosition() - fingerMoveSpeed * UIConstants::DistanceMoveMultiplier);
        // A carousel has no ends, so there is no overscroll slowdown.
        fingerMoveSpeed *= UIConstants::SpeedSlowdownListMultiplier;
        CalculateItemsPosition();
    }
    // Has to stay the last step, because it stops the carousel task, which is this one.
    CheckIconPosition(true);
}

void UIItemsList::CheckIconPosition(bool moveWithSmoothDamp)
{
    // A spacing of 0 would make the remainder below not a number.
    if (itemsDistance == 0 || !listObject) {
        return;
    }
    const Platform::Vector3 local = listObject->LocalPosition();
    const float v = Vertical() ? local.y : local.x;
    const float d = itemsDistance;
    // Rounds to the nearest multiple of the spacing, with halves going away from zero. For a
    // spacing of 2, r is 0.7 at 4.7 and the target is 4; at 5 it is 1 and the target is 6; -4.7
    // goes to -4.
    const float r = std::fabs(std::fmod(v, d));
    float target = 0;
    if (v > 0) {
        target = r < d / 2 ? v - r : v + (d - r);
    } else {
        target = r < d / 2 ? v + r : v - (d - r);
    }
    if (!moveWithSmoothDamp) {
        MoveListToIconPosition(target);
        return;
    }
    StopListMovingCorountines();
    settleCorountine = StartTask(MoveToPositionSmoothDamp(target));
}

void UIItemsList::MoveListToIconPosition(float position)
{
    SetListAxisPosition(position);
    if (listObject) {
        Platform::Log::Debug("POZYCJA LISTY position " + Describe(listObject->Position()));
    }
}

Platform::Task UIItemsList::MoveToPositionSmoothDamp(float position)
{
    while (true) {
        co_await Platform::NextFrame{};
        // yVelocityNew carries the speed from one frame to the next, so it is a member and not a
        // local.
        const float at = Platform::Mathf::SmoothDamp(ListAxisPosition(), position, yVelocityNew, SettleTime,
                                                     Platform::Time::DeltaTime());
        SetListAxisPosition(at);
        if (std::fabs(at - position) < ItemsArrivedDistance) {
            co_return;
        }
    }
}

Platform::Task UIItemsList::GetIconsOnScreenToResize(float time)
{
    co_await Platform::Seconds{time};
    while (true) {
        const float d = itemsDistance;
        for (auto& ref : icons) {
            auto* icon = ref.Get();
            if (!icon) {
                continue;
            }
            const float t = AxisOf(*icon);
            // Distances are measured from world 0. An icon more than one spacing away keeps the
            // scale it has.
            if (t < -d || t > d) {
                continue;
            }
            scale = b - a * std::fabs(t);
            icon->SetLocalScale({scale, scale, Vertical() ? 0.0f : icon->LocalScale().z});
        }
        // Icons only move while something else runs frames: follow those, never ask for frames of our own.
        co_await Platform::AnyFrame{};
    }
}

} // namespace Quorvel::QuorvelGUI
