#include "content/scenes/SoloModeStepButtons.h"
#include "content/scenes/DesktopHelp.h"

#include "app/ScreenRelativePosition.h"
#include "content/art/ShellArt.h"
#include "platform/core/GameObject.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "solo/MoveCameraButton.h"

namespace Quorvel::Content {

namespace {

using Types = Guitar::SoloModeCamera::CameraMovesTypes;
using Direction = Guitar::SoloModeCamera::CameraMoveDirection;
using Side = Utils::ScreenRelativePosition::VerticalEdge;

// The pictures are 120 px discs: 1 scene unit across.
constexpr float ButtonPixelsPerUnit = 120;
// Above the strings, note labels and effects.
constexpr int StepButtonOrder = 100;
// In front of the neck's touch area, so that a touch on a button never plucks a string.
constexpr float ButtonZ = -1;
constexpr float SideMargin = 0.15f;
// From the view's bottom edge (the bottom of the neck) to each button's bottom edge: the two buttons
// of a side sit one above the other around the neck's middle (3.415 up).
constexpr float SingleStepBottomMargin = 2.165f;
constexpr float BigJumpBottomMargin = 3.665f;

struct StepButton {
    const char* name;
    std::string_view sprite;
    std::string_view tooltipId;
    Types type;
    Direction direction;
    Side edge;
    float bottomMargin;
};

constexpr StepButton StepButtons[] = {
    {"SingleStepLeftButton", SingleStepLeftSprite, "Tooltip step left", Types::SingleStep, Direction::Left, Side::LEFT,
     SingleStepBottomMargin},
    {"BigJumpLeftButton", BigJumpLeftSprite, "Tooltip jump left", Types::BigJump, Direction::Left, Side::LEFT,
     BigJumpBottomMargin},
    {"SingleStepRightButton", SingleStepRightSprite, "Tooltip step right", Types::SingleStep, Direction::Right,
     Side::RIGHT, SingleStepBottomMargin},
    {"BigJumpRightButton", BigJumpRightSprite, "Tooltip jump right", Types::BigJump, Direction::Right, Side::RIGHT,
     BigJumpBottomMargin},
};

void MakeStepButton(Platform::GameObject& parent, const StepButton& step)
{
    auto& object = parent.CreateChild(step.name);
    object.SetLocalPosition({0, 0, ButtonZ});
    auto& drawer = object.AddComponent<Platform::SpriteRenderer>();
    drawer.sprite = LoadSprite(step.sprite, ButtonPixelsPerUnit);
    drawer.sortingOrder = StepButtonOrder;
    auto& collider = object.AddComponent<Platform::BoxCollider2D>();
    collider.size = drawer.sprite ? drawer.sprite->Size() : Platform::Vector2{1, 1};
    object.AddComponent<Platform::PressGesture>();
    object.AddComponent<Platform::ReleaseGesture>();
    object.AddComponent<Platform::PanGesture>();
    auto& button = object.AddComponent<Guitar::MoveCameraButton>();
    AddTooltip(object, step.tooltipId);
    button.cameraMovesType = step.type;
    button.cameraMoveDirection = step.direction;
    auto& place = object.AddComponent<Utils::ScreenRelativePosition>();
    place.horizontalEdge = Utils::ScreenRelativePosition::HorizontalEdge::BOTTOM;
    place.horizontalMargin = step.bottomMargin;
    place.verticalEdge = step.edge;
    place.verticalMargin = SideMargin;
    place.enabledWhilePlaying = true;
}

} // namespace

void AddSoloModeStepButtons(Platform::Scene& scene)
{
    auto root = Platform::GameObject::Create("SoloModeStepButtons");
    for (const StepButton& step : StepButtons) {
        MakeStepButton(*root, step);
    }
    scene.AddRoot(std::move(root));
}

} // namespace Quorvel::Content
