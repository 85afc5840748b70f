/*
 * Builds the common pieces of panels and pop-ups, and whole dialogs out of them. The Add functions
 * put a component on an object the caller already has and return a reference to it, so that the
 * caller can go on setting it up. BuildDialog assembles a detached tree from these pieces: a
 * dimmed backdrop, a window over it, then the texts and the row of buttons inside the window.
 * Sorting order and z rise together towards the viewer, so a new layer needs a step in both.
 */
#include "content/art/PanelArt.h"

#include "content/art/ShellArt.h"
#include "localization/LocalizedText.h"
#include "ui/UIButtonPopUp.h"

#include <string>

namespace Quorvel::Content {

// The drawer is added even when the picture cannot be loaded; its sprite is then null, so callers
// test it before asking for a size or a texture.
Platform::SpriteRenderer& AddPanelSprite(Platform::GameObject& object, std::string_view path, float pixelsPerUnit,
                                         int sortingOrder)
{
    auto& drawer = object.AddComponent<Platform::SpriteRenderer>();
    drawer.sprite = LoadSprite(path, pixelsPerUnit);
    drawer.sortingOrder = sortingOrder;
    return drawer;
}

Platform::TextMesh& AddText(Platform::GameObject& object, float fontSize, int sortingOrder, Platform::TextAnchor anchor)
{
    auto& text = object.AddComponent<Platform::TextMesh>();
    text.fontSize = fontSize;
    text.color = PanelInk;
    text.sortingOrder = sortingOrder;
    text.anchor = anchor;
    // Lines of the text are aligned to the side the anchor is on, so that wrapped lines share that
    // edge. Other anchors keep the TextMesh's own default alignment.
    if (anchor == Platform::TextAnchor::MiddleLeft || anchor == Platform::TextAnchor::UpperLeft) {
        text.alignment = Platform::TextAlignment::Left;
    } else if (anchor == Platform::TextAnchor::MiddleRight || anchor == Platform::TextAnchor::UpperRight) {
        text.alignment = Platform::TextAlignment::Right;
    }
    return text;
}

// The TextMesh and the LocalizedText sit on the same object. The id is copied into a string, so
// the caller's view need not outlive the call.
Platform::TextMesh& AddLocalizedText(Platform::GameObject& object, std::string_view resourceId, float fontSize,
                                     int sortingOrder, Platform::TextAnchor anchor)
{
    auto& text = AddText(object, fontSize, sortingOrder, anchor);
    object.AddComponent<Utils::Localization::LocalizedText>().resourceId = std::string(resourceId);
    return text;
}

// MakeButton calls this before it adds the button's component, so the collider and the gestures
// are already on the object by then.
Platform::BoxCollider2D& MakeTouchable(Platform::GameObject& object, Platform::Vector2 size)
{
    auto& collider = object.AddComponent<Platform::BoxCollider2D>();
    collider.size = size;
    object.AddComponent<Platform::PressGesture>();
    object.AddComponent<Platform::ReleaseGesture>();
    object.AddComponent<Platform::PanGesture>();
    return collider;
}

} // namespace Quorvel::Content

namespace Quorvel::Content {

namespace {
// In front of the settings panel.
constexpr int DialogOrder = 400;
// Lower z is nearer the viewer.
constexpr float DialogZ = -6;
constexpr float WindowWidth = 7.4f;
constexpr float ButtonSpacing = 2.35f;
} // namespace

std::unique_ptr<Platform::GameObject> BuildDialog(const char* name, const char* titleId, const char* textId,
                                                  std::span<const DialogButton> buttons)
{
    auto root = Platform::GameObject::Create(name);
    auto& dim = root->CreateChild("Dim");
    dim.SetLocalPosition({0, 0, DialogZ});
    // 16 pixels over 40 units: wider than any screen shape.
    // One flat colour: stretched, its 16 pixels are as good as a screenful.
    if (const auto& drawer = AddPanelSprite(dim, DimSprite, 16.0f / 40, DialogOrder); drawer.sprite) {
        drawer.sprite->GetTexture()->LimitScale(1);
    }
    // Covers the same 40 x 40 units as the dim picture, so touches beside the window land here and
    // not on what lies behind.
    dim.AddComponent<Platform::BoxCollider2D>().size = {40, 40};

    auto& window = root->CreateChild("Window");
    window.SetLocalPosition({0, 0, DialogZ - 0.1f});
    // Dividing 640 pixels by the 7.4 units gives about 86.5 pixels a unit, so a picture 640 pixels
    // wide fills WindowWidth exactly.
    AddPanelSprite(window, PopUpWindowSprite, 640 / WindowWidth, DialogOrder + 1);
    auto& title = window.CreateChild("Title");
    title.SetLocalPosition({0, 1.75f, -0.1f});
    AddLocalizedText(title, titleId, 0.46f, DialogOrder + 2);
    auto& text = window.CreateChild("Text");
    text.SetLocalPosition({0, 0.45f, -0.1f});
    AddLocalizedText(text, textId, 0.3f, DialogOrder + 2);

    // Centres the row on the window: two buttons stand at x -1.175 and 1.175, three at -2.35, 0
    // and 2.35, and a single one at 0.
    const float first = -ButtonSpacing * static_cast<float>(buttons.size() - 1) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const Platform::Vector3 at{first + ButtonSpacing * static_cast<float>(i), -1.55f, -0.1f};
        auto& button =
            MakeButton<QuorvelGUI::UIButtonPopUp>(window, buttons[i].name, PopUpButtonSprite, 100, at, DialogOrder + 2);
        // The label is a child of its button, so it moves with it, and is drawn one order above
        // the button's picture.
        auto& label = button.GetGameObject().CreateChild("Label");
        label.SetLocalPosition({0, 0, -0.1f});
        AddLocalizedText(label, buttons[i].textId, 0.3f, DialogOrder + 3);
    }
    return root;
}

} // namespace Quorvel::Content
