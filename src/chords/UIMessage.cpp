#include "chords/UIMessage.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Time.h"
#include "platform/input/Gesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Animation.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"

namespace Quorvel::Guitar {

namespace {
constexpr float FadeStep = 0.01f;
}

void UIMessage::Awake()
{
    GetGameObject().SetName(std::string(ObjectName));
    text = GetGameObject().GetComponentInChildren<Platform::TextMesh>(true);
    animation = GetGameObject().GetComponent<Platform::Animation>();
    color = {0.96f, 0.58f, 0.12f, 1};
    auto& self = GetGameObject();
    tapArea = self.GetComponent<Platform::BoxCollider2D>();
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
    holdUntil_ = 0;
    FitTapArea(false);
    if (auto* gesture = tap.Get()) {
        tapConnection = gesture->Released.Connect(this, &UIMessage::OnReleased);
    }
    if (auto* clip = animation.Get()) {
        clip->Play();
    }
    StopTask(fadeTask);
    fadeTask = StartTask(Fade());
}

void UIMessage::OnDisable()
{
    tapConnection.Reset();
    action_ = nullptr;
}

void UIMessage::Offer(std::function<void()> action, float seconds)
{
    action_ = std::move(action);
    holdUntil_ = Platform::Time::Now() + seconds;
    FitTapArea(static_cast<bool>(action_));
}

void UIMessage::Dismiss()
{
    action_ = nullptr;
    StopTask(fadeTask);
    Platform::ObjectPool::Recycle(GetGameObject());
}

void UIMessage::OnReleased(Platform::Gesture& gesture)
{
    const auto hit = gesture.GetScreenPositionHitData();
    if (!action_ || hit.target != &GetGameObject()) {
        return;
    }
    // Once only: the message goes before the action can show another one.
    auto action = std::move(action_);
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
    color.a = 1;
    ApplyColor();
}

void UIMessage::ApplyColor()
{
    if (auto* label = text.Get()) {
        label->color = color;
    }
}

Platform::Task UIMessage::Fade()
{
    while (true) {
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
