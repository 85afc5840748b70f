/*
 * Computes an object's world position from the main camera's view, the chosen edges, the margins,
 * the object's bounds and the banner height. LateUpdate and an end-of-frame task call Check, which
 * calls Place only when the camera or the layout fields differ from the copies Place took last
 * time. RefreshPosition and UpdateBannerHeight go to Place directly, without that comparison.
 */
#include "app/ScreenRelativePosition.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace Quorvel::Utils {

float ScreenRelativePosition::LayoutHalfHeight(const Platform::Camera& camera)
{
    const float aspect = camera.Aspect();
    // With orthographicSize 5, an aspect of 2/3 gives 5 * (2/3) / (4/3) = 2.5, while an aspect of
    // 2 keeps the full 5.
    return aspect < NarrowestLayoutAspect ? camera.orthographicSize * aspect / NarrowestLayoutAspect
                                          : camera.orthographicSize;
}

void ScreenRelativePosition::PlaceAll()
{
    for (auto* placed : Platform::Engine::Get().FindObjectsOfType<ScreenRelativePosition>(true)) {
        placed->UpdateBannerHeight();
    }
}

Platform::Camera* ScreenRelativePosition::MainCamera()
{
    // The lookup is repeated only when the kept reference is empty, so another camera becoming the
    // main one is not noticed while the old one exists.
    if (!mainCamera) {
        mainCamera = Platform::Camera::Main();
    }
    return mainCamera.Get();
}

Platform::GameObject* ScreenRelativePosition::CameraTransform()
{
    Platform::Camera* camera = MainCamera();
    if (!camera) {
        return nullptr;
    }
    // A new main camera brings its own object.
    if (cameraTransform.Get() != camera->gameObject()) {
        cameraTransform = camera->gameObject();
    }
    return cameraTransform.Get();
}

void ScreenRelativePosition::Start()
{
    if (!renderer) {
        renderer = GetGameObject().GetComponent<Platform::Renderer>();
    }
    auto& ads = Platform::Device::Ads();
    // Here the height is taken only if a banner can be shown; UpdateBannerHeight takes it without
    // that test.
    if (moveWithBannerActive && ads.CanShowBanner()) {
        bannerMargin = ads.TotalBannerHeight();
    }
    StartTask(CheckAtEndOfFrame());
}

void ScreenRelativePosition::LateUpdate()
{
    Check();
    // Comes after Check, so the object has had its placement attempt before the component switches
    // itself off.
    if (!enabledWhilePlaying) {
        SetEnabled(false);
    }
}

Platform::Task ScreenRelativePosition::CheckAtEndOfFrame()
{
    co_await Platform::EndOfFrame{};
    Check();
}

void ScreenRelativePosition::RefreshPosition() { Place(); }

void ScreenRelativePosition::UpdateBannerHeight()
{
    if (moveWithBannerActive) {
        bannerMargin = Platform::Device::Ads().TotalBannerHeight();
    }
    Place();
}

void ScreenRelativePosition::Check()
{
    const Platform::Camera* camera = MainCamera();
    const Platform::GameObject* cameraObject = CameraTransform();
    // The banner height and the object's own position and bounds are not compared. After a change
    // in those alone, the object moves only through RefreshPosition or UpdateBannerHeight.
    if (camera && cameraObject && horizontalEdge == _horizontalEdge && verticalEdge == _verticalEdge &&
        horizontalMargin == _horizontalMargin && verticalMargin == _verticalMargin &&
        cameraObject->Position() == cameraPosition && camera->orthographicSize == cameraSize &&
        camera->Aspect() == cameraAspect) {
        return;
    }
    Place();
}

void ScreenRelativePosition::Place()
{
    const Platform::Camera* camera = MainCamera();
    const Platform::GameObject* cameraObject = CameraTransform();
    if (!camera || !cameraObject) {
        // Content without a main camera: say so once rather than every frame.
        if (!warnedNoCamera) {
            warnedNoCamera = true;
            Platform::Log::Warning("No main camera to place " + GetGameObject().Name() + " against");
        }
        return;
    }

    // These copies are what the next Check compares with; a new input to the placement needs a
    // copy here and a test there.
    _horizontalEdge = horizontalEdge;
    _verticalEdge = verticalEdge;
    _horizontalMargin = horizontalMargin;
    _verticalMargin = verticalMargin;
    cameraSize = camera->orthographicSize;
    cameraAspect = camera->Aspect();
    cameraPosition = cameraObject->Position();
    const float h = LayoutHalfHeight(*camera);
    // Chosen so that a * h is the half-width of the whole view. With size 5 and aspect 2/3, h is
    // 2.5 and a is 4/3, so a * h is 3.33, the same as 5 * 2/3.
    const float a = cameraAspect * cameraSize / h;
    const Platform::Vector3 c = cameraPosition;

    const Platform::Vector3 current = GetGameObject().Position();
    // Starting from the current position keeps z, and keeps an axis whose edge is NONE.
    newPosition = current;

    // Without a renderer the last measurement stands (zero at first): the object is placed as a point.
    if (const Platform::Renderer* measured = renderer.Get()) {
        const Platform::Bounds bounds = measured->WorldBounds();
        leftX = bounds.Min().x;
        rightX = bounds.Max().x;
        centerX = bounds.center.x;
        bottomY = bounds.Min().y;
        topY = bounds.Max().y;
        centerY = bounds.center.y;
    }

    const float b = bannerMargin;
    switch (horizontalEdge) {
    case HorizontalEdge::CENTER: newPosition.y = c.y + horizontalMargin - b; break;
    // The extent term puts the object's border, not its centre, at the margin. With the camera at
    // 0, h 5, margin 1, half-extent 0.5 and banner 1, y is -5 + 1 + 0.5 + 1 = -2.5.
    case HorizontalEdge::BOTTOM: newPosition.y = c.y - h + horizontalMargin + (centerY - bottomY) + b; break;
    case HorizontalEdge::TOP: newPosition.y = c.y + h - horizontalMargin - (topY - centerY) - b; break;
    case HorizontalEdge::NONE: break;
    }
    switch (verticalEdge) {
    case VerticalEdge::CENTER: newPosition.x = c.x + verticalMargin; break;
    case VerticalEdge::LEFT: newPosition.x = c.x - a * h + verticalMargin + (centerX - leftX); break;
    case VerticalEdge::RIGHT: newPosition.x = c.x + a * h - verticalMargin - (rightX - centerX); break;
    case VerticalEdge::NONE: break;
    }
    if (!(newPosition == current)) {
        GetGameObject().SetPosition(newPosition);
    }
}

} // namespace Quorvel::Utils
