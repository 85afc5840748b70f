/*
 * Shows a short text under the main camera, fades it out and returns its object to the pool,
 * optionally running an action when tapped. Awake collects the parts, and OnEnable clears what an
 * earlier use left and starts the fade task. Init then sets the text, place and full opacity, and
 * Offer, called after it, adds the action and the hold time. The fade loop and the tap handler
 * share color, holdUntil_ and action_. A message ends either when its opacity runs out or through
 * Dismiss.
 */
#include "chords/UIMessage.h"

#include "chords/ChordButton.h"
#include "chords/ChordsPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Time.h"
#include "platform/input/Gesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

#include <algorithm>

namespace Quorvel::Guitar {

namespace {
// Taken off per frame, not per second, so the fade lasts as long as the frame rate makes it: 100
// steps are about 1.7 seconds at 60 frames per second.
constexpr float FadeStep = 0.01f;
// The plate reaches this far past the text on each side; the message keeps this far from its neighbours.
constexpr float PlatePaddingX = 0.3f;
constexpr float PlatePaddingY = 0.15f;
constexpr float RoomGap = 0.2f;
} // namespace

void UIMessage::Awake()
{
    GetGameObject().SetName(std::string(ObjectName));
    text = GetGameObject().GetComponentInChildren<Platform::TextMesh>(true);
    if (auto* child = GetGameObject().Find(PlateName)) {
        plate = child->GetComponent<Platform::SpriteRenderer>();
    }
    animation = GetGameObject().GetComponent<Platform::Animation>();
    color = {0.96f, 0.58f, 0.12f, 1};
    auto& self = GetGameObject();
    tapArea = self.GetComponent<Platform::BoxCollider2D>();
    // The collider and the gesture are added only when the object does not bring its own.
    if (!tapArea) {
        tapArea = &self.AddComponent<Platform::BoxCollider2D>();
    }
    tap = self.GetComponent<Platform::ReleaseGesture>();
    if (!tap) {
        tap = &self.AddComponent<Platform::ReleaseGesture>();
    }
    FitTapArea(false);
}

void UIMessage::OnEnable()
{
    // A message taken from the pool starts as a plain one.
    action_ = nullptr;
    // Zero lies in the past for the fade loop, so without an Offer the fade begins at once.
    holdUntil_ = 0;
    FitTapArea(false);
    if (auto* gesture = tap.Get()) {
        tapConnection = gesture->Released.Connect(this, &UIMessage::OnReleased);
    }
    if (auto* clip = animation.Get()) {
        clip->Play();
    }
    // A fade left from an earlier use is stopped first; two loops would lower the same opacity
    // twice per frame.
    StopTask(fadeTask);
    fadeTask = StartTask(Fade());
}

void UIMessage::OnDisable()
{
    tapConnection.Reset();
    // Drops whatever the action captured, so a pooled message does not hold on to it.
    action_ = nullptr;
}

// Has to follow enabling, which clears the action, and Init, which places the text the tap area is
// measured from. At time 12 with 5 seconds the message stays at full strength until 17. An empty
// action still holds the message but leaves the tap area off.
void UIMessage::Offer(std::function<void()> action, float seconds)
{
    action_ = std::move(action);
    holdUntil_ = Platform::Time::Now() + seconds;
    FitTapArea(static_cast<bool>(action_));
}

void UIMessage::Dismiss()
{
    action_ = nullptr;
    // Stopped before recycling, so the loop cannot recycle the same object again later.
    StopTask(fadeTask);
    Platform::ObjectPool::Recycle(GetGameObject());
}

void UIMessage::OnReleased(Platform::Gesture& gesture)
{
    const auto hit = gesture.GetScreenPositionHitData();
    // A release over another object is ignored, as is one after the action has been used up.
    if (!action_ || hit.target != &GetGameObject()) {
        return;
    }
    // Once only: the message goes before the action can show another one.
    auto action = std::move(action_);
    // Dismiss clears action_, which is why the action was moved to a local first.
    Dismiss();
    action();
}

void UIMessage::FitTapArea(bool enabled)
{
    auto* area = tapArea.Get();
    if (!area) {
        return;
    }
    if (const auto* label = text.Get(); label && enabled) {
        const Platform::Bounds bounds = label->WorldBounds();
        const Platform::Vector3 scale = GetGameObject().LossyScale();
        const Platform::Vector3 at = GetGameObject().Position();
        // A little larger than the text, so a finger need not land on a letter.
        constexpr float Margin = 0.3f;
        // Bounds are in world units and the collider's size is local, hence the division. A text 6
        // wide at scale 0.5 gives 12 + 0.6 = 12.6 local units, or 6.3 in the world.
        area->size = {bounds.Size().x / scale.x + 2 * Margin, bounds.Size().y / scale.y + 2 * Margin};
        area->offset = {(bounds.center.x - at.x) / scale.x, (bounds.center.y - at.y) / scale.y};
    }
    area->SetEnabled(enabled);
}

void UIMessage::Init(const std::string& message)
{
    if (auto* label = text.Get()) {
        label->text = message;
    }
    if (const auto* camera = Platform::Camera::Main()) {
        if (auto* container = camera->GetGameObject().Find(ContainerName)) {
            GetGameObject().SetParent(container, false);
        }
    }
    // Runs after the text and the parent are set, since it measures the one and depends on the
    // other.
    FitInFreeRoom();
    color.a = 1;
    ApplyColor();
}

void UIMessage::FitInFreeRoom()
{
    auto& self = GetGameObject();
    auto* label = text.Get();
    const auto* camera = Platform::Camera::Main();
    if (!label || !camera) {
        return;
    }
    // A reused message may still carry the offset and scale of its last text. Both are reset so
    // that the text is measured at its full size.
    auto place = self.LocalPosition();
    place.x = 0;
    self.SetLocalPosition(place);
    self.SetLocalScale({1, 1, 1});
    const auto written = label->WorldBounds();

    const float viewCentre = camera->GetGameObject().Position().x;
    // The orthographic size is half the view's height: size 5 at aspect 2 reaches 10 units to each
    // side.
    const float halfWidth = camera->orthographicSize * camera->Aspect();
    float left = viewCentre - halfWidth;
    float right = viewCentre + halfWidth;
    auto& engine = Platform::Engine::Get();
    for (const auto* button : engine.FindObjectsOfType<ChordButton>()) {
        for (const auto* drawn : button->GetGameObject().GetComponentsInChildren<Platform::Renderer>()) {
            left = std::max(left, drawn->WorldBounds().Max().x);
        }
    }
    if (const auto* panel = engine.FindObjectOfType<ChordsPanel>(); panel && panel->IsOpen()) {
        if (const auto* library = panel->GetGameObject().Find(ChordsPanel::LibraryPanelName)) {
            for (const auto* drawn : library->GetComponentsInChildren<Platform::Renderer>()) {
                right = std::min(right, drawn->WorldBounds().Min().x);
            }
        }
    }
    left += RoomGap;
    right -= RoomGap;

    const float plateWidth = written.Size().x + 2 * PlatePaddingX;
    const float plateHeight = written.Size().y + 2 * PlatePaddingY;
    // Shrinks but does not enlarge: a plate 10 wide in a room of 8 gets 0.8, one 6 wide keeps 1.
    // When no room is left the scale stays 1, as the quotient would be zero or negative.
    const float scale = right > left ? std::min(1.0f, (right - left) / plateWidth) : 1.0f;
    if (auto* drawn = plate.Get()) {
        auto& back = drawn->GetGameObject();
        const auto origin = self.Position();
        // Uses the bounds measured at scale 1, so it belongs before the scaling below, which then
        // shrinks text and plate together.
        back.SetLocalPosition({written.center.x - origin.x, written.center.y - origin.y, 0});
        back.SetLocalScale({plateWidth, plateHeight, 1});
    }
    self.SetLocalScale({scale, scale, 1});
    auto world = self.Position();
    world.x = (left + right) / 2;
    self.SetPosition(world);
}

void UIMessage::ApplyColor()
{
    if (auto* label = text.Get()) {
        label->color = color;
    }
    if (auto* drawn = plate.Get()) {
        // Only the opacity is shared; the plate keeps its own colour.
        drawn->color.a = color.a;
    }
}

Platform::Task UIMessage::Fade()
{
    while (true) {
        // Waiting first lets Init and Offer, when called in the frame that enabled the message,
        // set opacity and hold time before the first fade step.
        co_await Platform::NextFrame{};
        if (Platform::Time::Now() < holdUntil_) {
            continue;
        }
        if (color.a <= 0) {
            Platform::ObjectPool::Recycle(GetGameObject());
            co_return;
        }
        color.a -= FadeStep;
        ApplyColor();
    }
}

} // namespace Quorvel::Guitar
