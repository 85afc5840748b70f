/*
 * Builds the strumming menu as one object tree and hands it to the scene as a root. A table gives
 * the buttons from top to bottom, and each entry becomes a child with a picture, a touch area,
 * gestures and a tooltip. The column is laid out around the menu's own origin, so scaling and
 * placement act on the root alone and carry backing and buttons along.
 */
#include "content/scenes/StrummingMenu.h"
#include "content/scenes/DesktopHelp.h"

#include "app/HandedSide.h"
#include "app/ScreenRelativePosition.h"
#include "content/art/ShellArt.h"
#include "platform/core/GameObject.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "strumming/StrummingMenuRelativeScale.h"
#include "strumming/UIStrummingButton.h"

namespace Quorvel::Content {

namespace {

using Place = Utils::ScreenRelativePosition;

// The button pictures are 120 px discs: 1 scene unit across.
constexpr float PixelsPerUnit = 120;
// Above the strings, note labels and effects; the backing just under the buttons.
constexpr int ButtonSortingOrder = 100;
constexpr int BackingSortingOrder = 99;
// In front of the strings' touch band, so that a touch on a button never plucks a string.
constexpr float MenuZ = -1;
constexpr float RightMargin = 0.1f;
// A little below the centre of the view, so the column stands beside the strings' middle.
constexpr float CentreOffset = -0.4f;
constexpr float StrummingButtonSpacing = 1.15f;

struct StrummingButton {
    const char* name;
    std::string_view sprite; // empty: kept hidden
    std::string_view tooltipId;
};

constexpr StrummingButton Buttons[] = {
    {"Strumming1Button", StrumDownUpSprite, "Tooltip strumming 1"},
    {"Strumming2Button", StrumSecondSprite, "Tooltip strumming 2"},
    {"Strumming3Button", FingeringSprite, "Tooltip strumming 3"},
    {"Strumming4Button", StrumMutedSprite, "Tooltip strumming 4"},
    {"Strumming5Button", {}, {}},
};
// Must equal the number of entries with a picture, and those must come first: the column is
// centred on this count, while a hidden entry still takes up a step.
constexpr int ShownButtons = 4;

void MakeStrummingButton(Platform::GameObject& menu, const StrummingButton& button, float y)
{
    auto& object = menu.CreateChild(button.name);
    object.SetLocalPosition({0, y, 0});
    auto& drawer = object.AddComponent<Platform::SpriteRenderer>();
    drawer.sortingOrder = ButtonSortingOrder;
    if (!button.sprite.empty()) {
        drawer.sprite = LoadSprite(button.sprite, PixelsPerUnit);
    }
    // Without a picture the touch area falls back to 1 x 1, the size of a 120 px disc at 120
    // pixels a unit.
    object.AddComponent<Platform::BoxCollider2D>().size =
        drawer.sprite ? drawer.sprite->Size() : Platform::Vector2{1, 1};
    object.AddComponent<Platform::PressGesture>();
    object.AddComponent<Platform::ReleaseGesture>();
    object.AddComponent<Platform::PanGesture>();
    object.AddComponent<Guitar::UIStrummingButton>();
    AddTooltip(object, button.tooltipId);
    object.SetActive(!button.sprite.empty());
}

} // namespace

void AddStrummingMenu(Platform::Scene& scene)
{
    auto menu = Platform::GameObject::Create("StrummingMenu");
    // The children keep z 0 locally, so this one offset brings them all forward.
    menu->SetLocalPosition({0, 0, MenuZ});
    auto& backing = menu->CreateChild("Sprite");
    auto& drawer = backing.AddComponent<Platform::SpriteRenderer>();
    drawer.sprite = LoadSprite(StrummingMenuSprite, PixelsPerUnit);
    drawer.sortingOrder = BackingSortingOrder;
    // Centres the shown buttons on the origin: 1.15 * 3 / 2 = 1.725, then 0.575, -0.575 and
    // -1.725; the hidden fifth lands at -2.875.
    float y = StrummingButtonSpacing * (ShownButtons - 1) / 2.0f;
    for (const StrummingButton& button : Buttons) {
        MakeStrummingButton(*menu, button, y);
        y -= StrummingButtonSpacing;
    }
    menu->AddComponent<Guitar::StrummingMenuRelativeScale>();
    auto& place = menu->AddComponent<Place>();
    // The vertical edge is a side of the view, so its margin runs sideways; the horizontal pair
    // below sets the height.
    place.verticalEdge = Place::VerticalEdge::RIGHT;
    place.verticalMargin = RightMargin;
    place.horizontalEdge = Place::HorizontalEdge::CENTER;
    place.horizontalMargin = CentreOffset;
    // The root has no renderer of its own, so the placement gets the backing's.
    place.renderer = &drawer;
    place.enabledWhilePlaying = true;
    menu->AddComponent<Utils::HandedSide>();
    scene.AddRoot(std::move(menu));
}

} // namespace Quorvel::Content
