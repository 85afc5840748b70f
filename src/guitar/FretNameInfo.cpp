/*
 * Shows the name of a touched fret's note on a small tag that pops up near the finger, pauses,
 * then rises out of view with growing speed. Enabling starts the Rise task, which does all the
 * moving and finally hands the object back to the pool; disabling stops it. Init supplies the text
 * and resets the speed for each use.
 */
#include "guitar/FretNameInfo.h"

#include "app/FxManager.h"
#include "app/GameManager.h"
#include "app/ScreenRelativePosition.h"
#include "audio/GuitarSounds.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

#include <algorithm>
#include <string>

namespace Quorvel::Guitar {

namespace {

// The pop-up: 0.75 above the finger, unless that would be within 1.33 of the top edge, in which case
// 0.33 below the edge.
constexpr float PopUpHeight = 0.75f;
constexpr float PopUpRoomBelowTop = 1.33f;
constexpr float BelowTopEdge = 0.33f;
constexpr double PauseSeconds = 0.33;
// Gone once this far above the top edge.
constexpr float AboveTopEdge = 1.0f;

} // namespace

void FretNameInfo::Awake()
{
    GetGameObject().SetName("FretNameInfo");
    text = GetGameObject().GetComponentInChildren<Platform::TextMesh>(true);
    transform = &GetGameObject();
    tag_ = GetGameObject().GetComponentInChildren<Platform::SpriteRenderer>(true);
    if (auto* camera = Platform::Camera::Main()) {
        cameraMainTransform = camera->gameObject();
    }
}

void FretNameInfo::OnEnable() { StartTask(Rise()); }

void FretNameInfo::OnDisable() { StopAllTasks(); }

void FretNameInfo::Init(const FretTouchResult& fretTouchResult)
{
    if (auto* label = text.Get()) {
        const auto name = GuitarSounds::GetFretSoundNameString(fretTouchResult);
        // A touch with no note name clears the text, so a pooled label does not show its previous
        // one.
        label->text = name ? std::string(*name) : std::string();
    }
    // Rise keeps raising the speed, so a reused label must start from 1 again.
    speed = 1;
}

float FretNameInfo::TopEdgeY() const
{
    const auto* cameraObject = cameraMainTransform.Get();
    const auto* camera = cameraObject ? cameraObject->GetComponent<Platform::Camera>() : nullptr;
    // Without a camera the edge counts as 0, which still gives the loop in Rise a height to end
    // at.
    return camera ? cameraObject->Position().y + camera->orthographicSize : 0.0f;
}

// Finds the height the label must stay under: the view's top edge, or the lowest bottom among
// visible sprites anchored to the top that share part of the label's width.
float FretNameInfo::CeilingY()
{
    float ceiling = TopEdgeY();
    const auto* tag = tag_.Get();
    if (!tag) {
        return ceiling;
    }
    const auto label = tag->WorldBounds();
    Platform::Engine::Get().FindObjectsOfType(drawers_);
    for (const auto* drawer : drawers_) {
        const auto& object = drawer->GetGameObject();
        const auto* place = object.GetComponentInParent<Utils::ScreenRelativePosition>();
        // A glow or drifting motes around a button are light, not a part to keep clear of.
        if (!place || place->horizontalEdge != Utils::ScreenRelativePosition::HorizontalEdge::TOP ||
            !drawer->IsActiveAndEnabled() || drawer->color.a <= 0 || object.GetComponentInParent<FxManager>()) {
            continue;
        }
        const auto bounds = drawer->WorldBounds();
        // Only sprites overlapping the label sideways lower the ceiling; ones that merely touch
        // its side do not count.
        if (bounds.Min().x < label.Max().x && label.Min().x < bounds.Max().x) {
            ceiling = std::min(ceiling, bounds.Min().y);
        }
    }
    return ceiling;
}

void FretNameInfo::KeepInsideTheViewsWidth()
{
    const auto* cameraObject = cameraMainTransform.Get();
    const auto* camera = cameraObject ? cameraObject->GetComponent<Platform::Camera>() : nullptr;
    const auto* tag = tag_.Get();
    if (!camera || !tag) {
        return;
    }
    const float halfView = camera->orthographicSize * camera->Aspect();
    const float halfLabel = tag->WorldBounds().Size().x / 2;
    const float centre = cameraObject->Position().x;
    // A label as wide as the view or wider keeps its x, since the clamp's lower bound would
    // otherwise reach or pass its upper one. With the view's centre at 0, half-width 5 and
    // half-label 1, x stays within -4 to 4.
    if (halfView > halfLabel) {
        position.x = std::clamp(position.x, centre - halfView + halfLabel, centre + halfView - halfLabel);
    }
}

Platform::Task FretNameInfo::Rise()
{
    // The position is read only after this frame's wait, so a place given to the label just after
    // enabling still counts.
    co_await Platform::NextFrame{};
    if (!cameraMainTransform) {
        // No view to rise out of.
        Platform::ObjectPool::Recycle(*transform);
        co_return;
    }
    if (auto* manager = GameManager::Instance()) {
        transform->SetParent(&manager->SpecialEffectsContainer(), true);
    }

    position = transform->Position();
    // Measured before the label moves, so the sprites are compared with its width where it first
    // appeared.
    const float top = CeilingY();
    // With the ceiling at 5, a finger at 3 has room 2 and the label goes to 3.75; a finger at 4
    // has room 1, so it goes to 4.67.
    position.y = top - position.y >= PopUpRoomBelowTop ? position.y + PopUpHeight : top - BelowTopEdge;
    KeepInsideTheViewsWidth();
    transform->SetPosition(position);

    co_await Platform::Seconds{PauseSeconds};
    // The edge is read again each frame, so a moving camera is followed. Sprites at the top no
    // longer matter here: the label rises past them.
    while (transform->Position().y < TopEdgeY() + AboveTopEdge) {
        co_await Platform::NextFrame{};
        const float dt = Platform::Time::DeltaTime();
        // Growth is scaled by the frame time: at speed 1, a frame of 0.02 seconds gives 1.02.
        speed *= 1 + dt;
        position = transform->Position();
        position.y += dt * speed;
        transform->SetPosition(position);
    }
    Platform::ObjectPool::Recycle(*transform);
}

} // namespace Quorvel::Guitar
