/*
 * Marks on a small picture of the guitar which part of the neck is in view, and hands presses and
 * drags on it to SoloModeCamera. Awake and Start gather the objects the other methods read, and
 * SizeShade fits the shade to the width of the view. The camera's start and size events lead to
 * UpdateShade, which runs MoveShade as a frame-by-frame task; the stop event ends that task by
 * clearing isCameraMoving. shadeMoving keeps it to one task at a time.
 */
#include "solo/SoloModeSmallGuitarPanel.h"

#include "guitar/GuitarModel.h"
#include "guitar/NeckMirror.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "solo/SoloModeCamera.h"

#include <algorithm>

namespace Quorvel::Guitar {

void SoloModeSmallGuitarPanel::Awake()
{
    auto& self = GetGameObject();
    soloModeCamera = Platform::Engine::Get().FindObjectOfType<SoloModeCamera>();
    pressGesture = self.GetComponent<Platform::PressGesture>();
    panGesture = self.GetComponent<Platform::PanGesture>();
    shade = self.Find(ShadeName);
    // Without a collider the width stays 0, which makes MoveShade's limit 0 and holds the shade at
    // x = 0.
    if (const auto* collider = self.GetComponent<Platform::BoxCollider2D>()) {
        colliderSizeX = collider->size.x;
    }
}

void SoloModeSmallGuitarPanel::Start()
{
    guitarModel = Platform::Engine::Get().FindObjectOfType<GuitarModel>();
    SizeShade();
}

void SoloModeSmallGuitarPanel::OnCameraSizeChange()
{
    SizeShade();
    UpdateShade();
}

void SoloModeSmallGuitarPanel::SizeShade()
{
    auto* shadeObject = shade.Get();
    const auto* drawer = shadeObject ? shadeObject->GetComponent<Platform::SpriteRenderer>() : nullptr;
    const auto* camera = Platform::Camera::Main();
    if (!drawer || !drawer->sprite || !camera || !guitarModel) {
        return;
    }
    shadeSizeX = drawer->sprite->Size().x;
    // The view's width mapped onto the small guitar.
    const float viewWidth = 2 * camera->orthographicSize * camera->Aspect();
    // The shade is drawn scale times the sprite's own width, so that width is divided out here. A
    // view 20 wide, a height ratio of 0.1 and a sprite 4 wide give 20 * 0.1 / 4 = 0.5, a shade 2
    // wide.
    const float scale =
        viewWidth * guitarModel->soloModeSmallGuitarHeight / (SoloModeCamera::backgroundHeight * shadeSizeX);
    auto localScale = shadeObject->LocalScale();
    localScale.x = scale;
    localScale.y = scale;
    shadeObject->SetLocalScale(localScale);
}

void SoloModeSmallGuitarPanel::OnEnable()
{
    if (auto* press = pressGesture.Get()) {
        pressed_ = press->Pressed.Connect(this, &SoloModeSmallGuitarPanel::OnSmallGuitarGesture);
    }
    if (auto* pan = panGesture.Get()) {
        panned_ = pan->Panned.Connect(this, &SoloModeSmallGuitarPanel::OnSmallGuitarGesture);
    }
    startMoving_ = SoloModeCamera::OnCameraStartMoving.Connect(this, &SoloModeSmallGuitarPanel::UpdateShade);
    stopMoving_ = SoloModeCamera::OnCameraStopMoving.Connect(this, &SoloModeSmallGuitarPanel::OnCameraStopMoving);
    sizeChange_ = SoloModeCamera::OnCameraSizeChange.Connect(this, &SoloModeSmallGuitarPanel::OnCameraSizeChange);
    // Camera events sent while the panel was off were missed, so the shade catches up here.
    UpdateShade();
}

void SoloModeSmallGuitarPanel::OnDisable()
{
    pressed_.Reset();
    panned_.Reset();
    startMoving_.Reset();
    stopMoving_.Reset();
    sizeChange_.Reset();
    // A flag left set would make UpdateShade refuse to start a task after the next OnEnable.
    shadeMoving = false;
}

void SoloModeSmallGuitarPanel::OnSmallGuitarGesture(Platform::Gesture& gesture)
{
    if (auto* camera = soloModeCamera.Get()) {
        camera->SmallGuitarGesturesHandler(gesture);
    }
}

void SoloModeSmallGuitarPanel::OnCameraStopMoving() { isCameraMoving = false; }

void SoloModeSmallGuitarPanel::UpdateShade()
{
    if (!shadeMoving && IsActiveAndEnabled()) {
        shadeMoving = true;
        shadeTask_ = StartTask(MoveShade());
    }
}

Platform::Task SoloModeSmallGuitarPanel::MoveShade()
{
    isCameraMoving = true;
    if (auto* shadeObject = shade.Get()) {
        // Only x changes while the shade follows; y and z keep the values they had at the start.
        shadePosition = shadeObject->LocalPosition();
    }
    // The shade follows each frame of a glide and takes one more step after it has ended.
    while (isCameraMoving) {
        // The shade and the model are looked up anew after each wait, since either may have gone
        // in the meantime.
        co_await Platform::NextFrame{};
        auto* shadeObject = shade.Get();
        const auto* model = guitarModel.Get();
        if (!shadeObject || !model) {
            break;
        }
        // In the picture's own frame, which a left-handed neck mirrors with the neck.
        const float x = GetGameObject().Position().x * model->soloModeSmallGuitarHeight /
            SoloModeCamera::backgroundHeight * NeckMirror::SideOf(GuitarSetup::Current());
        // Never past the edge of the touch area, also for a shade wider than it.
        const float edge = std::max(0.0f, colliderSizeX / 2 - shadeSizeX / 2);
        shadeObject->SetLocalPosition({std::clamp(x, -edge, edge), shadePosition.y, shadePosition.z});
    }
    shadeMoving = false;
}

} // namespace Quorvel::Guitar
