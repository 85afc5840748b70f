/*
 * Shows a pooled message that fades out and recycles itself. Enabling restarts the animation and
 * the fade; Init sets the text, parent and full opacity. The fade counts frames, not time, so its
 * length follows the frame rate.
 */
#include "chords/UIMessage.h"

#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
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
}

void UIMessage::OnEnable()
{
    if (auto* clip = animation.Get()) {
        clip->Play();
    }
    // A fade left from earlier use would lower the alpha as well and double the speed.
    StopTask(fadeTask);
    fadeTask = StartTask(Fade());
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
    // A reused message still has the spent alpha of its last fade, which would recycle it at once.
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
        if (color.a <= 0) {
            Platform::ObjectPool::Recycle(GetGameObject());
            co_return;
        }
        color.a -= FadeStep;
        ApplyColor();
    }
}

} // namespace Quorvel::Guitar
