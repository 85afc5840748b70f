#include "solo/SoloModeCamera.h"

#include "app/ScreenRelativePosition.h"
#include "guitar/GuitarModel.h"
#include "guitar/NeckMirror.h"
#include "platform/core/DecimalText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Gesture.h"
#include "platform/render/Camera.h"
#include "solo/MoveCameraButton.h"
#include "solo/SoloModeGUIManager.h"
#include "solo/SoloModeSmallGuitarPanel.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace Quorvel::Guitar {

namespace {

constexpr float HalfBackgroundWidth = 30.71f;
constexpr float HalfBackgroundHeight = 3.415f;
// The view width CameraScaleFactor is measured against.
constexpr float ReferenceCameraSize = 12.14222f;
constexpr float CameraArrivedDistance = 0.01f;
constexpr int MiddleFret = 12;

std::string FloatText(float value) { return Platform::DecimalText::Shortest(value); }

} // namespace

// ----------------------------------------------------------------------------------------- look-ups

Platform::GameObject* SoloModeCamera::Transform()
{
    if (!transform) {
        transform = &GetGameObject();
    }
    return transform.Get();
}

Platform::Camera* SoloModeCamera::Camera()
{
    if (!camera) {
        camera = GetGameObject().GetComponent<Platform::Camera>();
    }
    return camera.Get();
}

GuitarModel* SoloModeCamera::GuitarModel()
{
    // The scene is searched only while the stored reference is empty, so repeated calls stay cheap
    // and an object that appears later is still found.
    if (!guitarModel) {
        guitarModel = Platform::Engine::Get().FindObjectOfType<Quorvel::Guitar::GuitarModel>();
    }
    return guitarModel.Get();
}

SoloModeGUIManager* SoloModeCamera::GuiManager()
{
    if (!soloModeGUIManager) {
        soloModeGUIManager = Platform::Engine::Get().FindObjectOfType<SoloModeGUIManager>();
    }
    return soloModeGUIManager.Get();
}

float SoloModeCamera::HalfWidth()
{
    // orthographicSize is half the view's height, so multiplying by the aspect gives half its
    // width. Without a camera the result is 0.
    const auto* view = Camera();
    return view ? view->orthographicSize * view->Aspect() : 0.0f;
}

float SoloModeCamera::CameraWidth() { return 2.0f * HalfWidth(); }

// Needs InitBaseSize to have run: initCameraSize is -1 until then, which would make the factor
// negative.
float SoloModeCamera::CameraScaleFactor() { return CameraWidth() / initCameraSize; }

SoloModeCamera::Rect SoloModeCamera::CameraRect()
{
    const auto* view = Camera();
    const float h = view ? view->orthographicSize : 0.0f;
    const float w = HalfWidth();
    const auto position = Transform()->Position();
    cameraRect = {position.x - w, position.y - h, 2.0f * w, 2.0f * h};
    return cameraRect;
}

// ------------------------------------------------------------------------------------------ lifecycle

void SoloModeCamera::Awake()
{
    InitBaseSize();
    // The y of 0 is provisional; RefreshCameraState, called from Start, replaces it with the one
    // for the layout.
    Transform()->SetPosition(initPosition);
}

void SoloModeCamera::Start()
{
    // Every opening of the solo mode glides from the middle of the neck to its target fret.
    RefreshCameraState();
    MoveToFret(targetFretIndex);
}

void SoloModeCamera::OnEnable()
{
    screenChange_ = Utils::OrientationListener::OrientationChange.Connect(this, &SoloModeCamera::OnScreenChange);
    setupChange_ = GuitarSetup::Changed().Connect(this, &SoloModeCamera::OnSetupChange);
    side_ = NeckMirror::SideOf(GuitarSetup::Current());
}

void SoloModeCamera::OnDisable()
{
    screenChange_.Reset();
    setupChange_.Reset();
}

void SoloModeCamera::OnSetupChange(const GuitarSetup::Values& values)
{
    const float side = NeckMirror::SideOf(values);
    if (side == side_) {
        return;
    }
    side_ = side;
    StopAllTasks();
    targetX = ClampPosition(-targetX);
    auto position = Transform()->Position();
    position.x = targetX;
    Transform()->SetPosition(position);
    OnCameraStopMoving.Invoke();
}

// A new window shape gets the layout a launch at that shape would give, at the fret the view was heading for.
void SoloModeCamera::OnScreenChange(Utils::OrientationListener::Orientation)
{
    const auto& screen = Platform::Screen::Get();
    if (screen.Width() == fittedWidth && screen.Height() == fittedHeight) {
        return;
    }
    const bool gliding = IsMoving();
    RefreshCameraState();
    MoveToFret(targetFretIndex);
    if (!gliding) {
        StopAllTasks();
        auto position = Transform()->Position();
        position.x = targetX;
        Transform()->SetPosition(position);
    }
    Utils::ScreenRelativePosition::PlaceAll();
}

void SoloModeCamera::InitBaseSize()
{
    if (initCameraSize < 0) {
        initCameraSize = ReferenceCameraSize;
        Platform::Log::Debug("initCameraSize: " + FloatText(initCameraSize));
    }
}

// ------------------------------------------------------------------------------------------- sizing

float SoloModeCamera::ClampPosition(float x)
{
    // With a half-width of 6.07 the camera's x may run from -24.64 to 24.64, which puts a view
    // edge exactly on an end of the picture.
    const float w = HalfWidth();
    const float low = w - HalfBackgroundWidth;
    const float high = HalfBackgroundWidth - w;
    // A view wider than the neck stays at the head end rather than failing the clamp.
    if (x < low) {
        return low;
    }
    return x > high ? high : x;
}

void SoloModeCamera::RefreshCameraState()
{
    StopAllTasks();
    InitBaseSize();
    auto* placement = Transform();
    currentPosition = placement->Position();

    const float banner = Platform::Device::Ads().TotalBannerHeight() * 0.5f;
    const auto* gui = GuiManager();
    const auto state = gui ? gui->CurrentGuiState() : SoloModeGUIManager::GuiStates::Normal;
    auto* view = Camera();
    // A portrait view is taller than the layout it shows: the neck and toolbar keep the width they would
    // have on the narrowest landscape shape, centred in the height.
    const float aspect = view ? view->Aspect() : 1.0f;
    const float stretch = aspect < Utils::ScreenRelativePosition::NarrowestLayoutAspect
        ? Utils::ScreenRelativePosition::NarrowestLayoutAspect / aspect
        : 1.0f;
    // The bottom of the view stays on the bottom of the neck picture; the banner (and in the normal
    // layout the toolbar) takes the extra height above the neck.
    if (view && state == SoloModeGUIManager::GuiStates::Normal) {
        const float toolbar = GuitarModel() ? GuitarModel()->soloModeNormalUIHeight * 0.5f : 0.0f;
        view->orthographicSize = (banner + toolbar + HalfBackgroundHeight) * stretch;
        currentPosition.y = banner + toolbar;
    } else if (view && state == SoloModeGUIManager::GuiStates::FullScreen) {
        view->orthographicSize = (banner + HalfBackgroundHeight) * stretch;
        currentPosition.y = banner;
    }
    placement->SetPosition(currentPosition);
    fittedWidth = Platform::Screen::Get().Width();
    fittedHeight = Platform::Screen::Get().Height();

    // The half-width may have changed.
    targetX = ClampPosition(targetX);
    currentPosition.x = targetX;
    placement->SetPosition(currentPosition);

    OnCameraSizeChange.Invoke();
}

// -------------------------------------------------------------------------------------------- glides

void SoloModeCamera::MoveToFret(int index)
{
    auto* model = GuitarModel();
    const int fretsCount = model ? model->fretsCount : 24;
    targetFretIndex = std::clamp(index, 1, std::max(1, fretsCount - 1));
    StopAllTasks();

    const float w = HalfWidth();
    float x = 0;
    if (targetFretIndex < 2 || !model) {
        // The view's edge at the head end of the neck.
        x = w - HalfBackgroundWidth;
    } else {
        x = std::min(model->FretCenterX(targetFretIndex), HalfBackgroundWidth - w);
    }
    // Worked out on a right-handed neck; a left-handed one lies mirrored about the world's origin.
    targetX = ClampPosition(x * NeckMirror::SideOf(GuitarSetup::Current()));
    moveTask = StartTask(MoveToPositionX());
}

Platform::Task SoloModeCamera::MoveToPositionX()
{
    auto* placement = Transform();
    while (true) {
        currentPosition = placement->Position();
        if (std::fabs(currentPosition.x - targetX) > CameraArrivedDistance) {
            currentPosition.x = Platform::Mathf::SmoothDamp(currentPosition.x, targetX, xVelocity, smoothTime,
                                                            Platform::Time::DeltaTime());
            placement->SetPosition(currentPosition);
            co_await Platform::NextFrame{};
            continue;
        }
        currentPosition.x = targetX;
        placement->SetPosition(currentPosition);
        OnCameraStopMoving.Invoke();
        co_return;
    }
}

void SoloModeCamera::MoveCamera(CameraMovesTypes type, CameraMoveDirection direction)
{
    OnCameraStartMoving.Invoke();
    auto* model = GuitarModel();
    if (!model) {
        return;
    }
    const float side = NeckMirror::SideOf(GuitarSetup::Current());
    const int fret = model->FretIndexAt(Transform()->Position().x * side);
    targetFretIndex = fret;
    // A button moves the view the way it points; on a left-handed neck screen right is the head.
    const bool right = (direction == CameraMoveDirection::Right) == (side > 0);
    switch (type) {
    case CameraMovesTypes::SingleStep: MoveToFret(right ? fret + 1 : fret - 1); break;
    case CameraMovesTypes::BigJump:
        // The middle of the neck first, then its end; past the last fret and before the first one the
        // fret clamp takes the view to the body end or the head end.
        if (right) {
            MoveToFret(fret <= MiddleFret - 1 ? MiddleFret : 24);
        } else {
            MoveToFret(fret >= MiddleFret + 1 ? MiddleFret : 0);
        }
        break;
    case CameraMovesTypes::SmallGuitarTouch: break;
    }
}

void SoloModeCamera::MoveCameraButtonHandler(Platform::Gesture& sender)
{
    const auto* button = sender.GetGameObject().GetComponent<MoveCameraButton>();
    if (!button) {
        return;
    }
    MoveCamera(button->cameraMovesType, button->cameraMoveDirection);
}

void SoloModeCamera::SmallGuitarGesturesHandler(Platform::Gesture& sender)
{
    // Zero means the width is not known yet, so the panel is asked again on each touch until it
    // gives one.
    if (smallGuitarSizeX == 0) {
        if (const auto* panel = Platform::Engine::Get().FindObjectOfType<SoloModeSmallGuitarPanel>()) {
            smallGuitarSizeX = panel->ColliderSizeX();
        }
    }
    const auto& touches = sender.ActiveTouches();
    if (touches.empty() || smallGuitarSizeX == 0) {
        return;
    }
    hit2D = Platform::Gesture::GetHit(touches.front());
    if (!hit2D.isHit2D) {
        return;
    }
    OnCameraStartMoving.Invoke();
    // A drag reports repeatedly, and each report replaces the glide begun by the one before.
    StopAllTasks();
    // The touch's offset from the view centre, scaled from the small guitar's width to the neck's.
    const float cameraX = Transform()->Position().x;
    // With a small guitar 6.142 wide the factor is 10, so a touch 1.5 units right of the centre
    // sends the camera to x 15. targetFretIndex is left as it was.
    targetX = ClampPosition((hit2D.point.x - cameraX) * (backgroundWidth / smallGuitarSizeX));
    moveTask = StartTask(MoveToPositionX());
}

} // namespace Quorvel::Guitar
