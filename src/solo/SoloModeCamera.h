#pragma once

#include "app/OrientationListener.h"
#include "guitar/GuitarSetup.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/Touch.h"

#include <cstdint>

namespace Platform {
class Camera;
class GameObject;
class Gesture;
} // namespace Platform

namespace Quorvel::Guitar {

class GuitarModel;
class SoloModeGUIManager;

/// The solo-mode view of the long neck, on the scene's main orthographic camera: sized to leave room for
/// the banner and the toolbar above the neck, kept within the neck picture, gliding to a fret on request.
/// It tells the scene when a requested glide starts and when a glide arrives.
class SoloModeCamera : public Platform::Component {
public:
    enum class CameraMovesTypes : std::int32_t {
        SingleStep = 0,
        BigJump = 1,
        SmallGuitarTouch = 2,
    };
    enum class CameraMoveDirection : std::int32_t {
        Left = 0,
        Right = 1,
    };

    /// A view rectangle in scene coordinates: left edge, bottom edge, width, height.
    struct Rect {
        float x = 0;
        float y = 0;
        float width = 0;
        float height = 0;
    };

    /// The neck picture, centred on the origin.
    static constexpr float backgroundWidth = 61.42f;
    static constexpr float backgroundHeight = 6.83f;

    /// Raised by a step button's press or a small-guitar touch, before the glide starts.
    static inline Platform::Event<> OnCameraStartMoving;
    /// Raised when a glide arrives at its target.
    static inline Platform::Event<> OnCameraStopMoving;
    /// Raised at the end of every RefreshCameraState.
    static inline Platform::Event<> OnCameraSizeChange;

    /// The camera's object (its placement); nullptr once it has gone.
    Platform::GameObject* Transform();
    /// The orthographic camera on the same object.
    Platform::Camera* Camera();
    /// The scene's fretboard geometry.
    Quorvel::Guitar::GuitarModel* GuitarModel();

    /// The view's width in scene units: 2 x half-height x aspect.
    float CameraWidth();
    /// CameraWidth over the reference width.
    float CameraScaleFactor();

    /// Re-sizes and re-places the view for the screen state and the banner. A glide in progress ends
    /// without a stop event.
    void RefreshCameraState();
    /// The view in scene coordinates.
    Rect CameraRect();

    /// What a step button asks for: raises OnCameraStartMoving, then glides from the fret that holds the
    /// camera's x by one fret (SingleStep), to fret 12 or the neck's end (BigJump), or not at all
    /// (SmallGuitarTouch).
    void MoveCamera(CameraMovesTypes type, CameraMoveDirection direction);
    /// A step button's press handler: moves as the MoveCameraButton on the sender's object asks. A press
    /// from an object without one is ignored.
    void MoveCameraButtonHandler(Platform::Gesture& sender);
    /// The small guitar's press and pan handler: glides to the neck x under the finger, the small guitar
    /// lying centred under the camera. A report without a 2D hit is ignored.
    void SmallGuitarGesturesHandler(Platform::Gesture& sender);

    /// The fret the camera was last sent to or found at.
    int TargetFretIndex() const { return targetFretIndex; }
    /// The x the current (or last) glide heads for.
    float TargetX() const { return targetX; }
    /// Whether a glide is running.
    bool IsMoving() const { return IsTaskRunning(moveTask); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void InitBaseSize();
    void OnScreenChange(Utils::OrientationListener::Orientation orientation);
    /// A change of hand keeps the view over the same frets, now on the other side.
    void OnSetupChange(const GuitarSetup::Values& values);
    void MoveToFret(int index);
    /// x kept so that the view never shows beyond either end of the neck picture.
    float ClampPosition(float x);
    float HalfWidth();
    SoloModeGUIManager* GuiManager();
    Platform::Task MoveToPositionX();

    Platform::Vector3 initPosition{0, 0, -100};
    Platform::Vector3 currentPosition;
    int targetFretIndex = 12;
    Platform::Ref<Platform::GameObject> transform;
    Platform::Ref<Platform::Camera> camera;
    Platform::Ref<Quorvel::Guitar::GuitarModel> guitarModel;
    float smoothTime = 0.2f;
    float xVelocity = 0;
    float targetX = 0;
    Platform::TouchHit hit2D;
    float smallGuitarSizeX = 0;
    Rect cameraRect;
    Platform::Ref<SoloModeGUIManager> soloModeGUIManager;
    float initCameraSize = -1;

    Platform::TaskHandle moveTask;
    Platform::Connection screenChange_;
    Platform::Connection setupChange_;
    float side_ = 1;
    /// The window size the view was last fitted for.
    int fittedWidth = 0;
    int fittedHeight = 0;
};

} // namespace Quorvel::Guitar
