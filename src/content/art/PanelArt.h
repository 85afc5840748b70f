#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextBlock.h"
#include "platform/render/TextMesh.h"

#include <memory>
#include <span>
#include <string_view>

// The pieces the pop-ups and panels are made of: their pictures, texts and buttons.
namespace Quorvel::Content {

inline constexpr std::string_view PanelBackgroundSprite = "Sprites/Settings/PanelBackground";
inline constexpr std::string_view TickBoxSprite = "Sprites/Settings/TickBox";
inline constexpr std::string_view TickSprite = "Sprites/Settings/Tick";
inline constexpr std::string_view SliderTrackSprite = "Sprites/Settings/SliderTrack";
inline constexpr std::string_view SliderKnobSprite = "Sprites/Settings/SliderKnob";
inline constexpr std::string_view CloseButtonSprite = "Sprites/Settings/CloseButton";
inline constexpr std::string_view SettingsButtonSprite = "Sprites/Settings/SettingsButton";
inline constexpr std::string_view DimSprite = "Sprites/PopUps/Dim";
inline constexpr std::string_view PopUpWindowSprite = "Sprites/PopUps/Window";
inline constexpr std::string_view PopUpButtonSprite = "Sprites/PopUps/Button";

/// The light ink of texts on the dark wood.
inline constexpr Platform::Color PanelInk{0.98f, 0.95f, 0.87f, 1};

/// A sprite drawer showing the resource at `pixelsPerUnit`, drawn at `sortingOrder`.
Platform::SpriteRenderer& AddPanelSprite(Platform::GameObject& object, std::string_view path, float pixelsPerUnit,
                                         int sortingOrder);

/// A text in the panels' ink, empty until it is set.
Platform::TextMesh& AddText(Platform::GameObject& object, float fontSize, int sortingOrder,
                            Platform::TextAnchor anchor = Platform::TextAnchor::MiddleCenter);
/// A text filled from the localized strings by `resourceId`.
Platform::TextMesh& AddLocalizedText(Platform::GameObject& object, std::string_view resourceId, float fontSize,
                                     int sortingOrder,
                                     Platform::TextAnchor anchor = Platform::TextAnchor::MiddleCenter);

/// Gives the object the collider and the press, release and pan gestures every button works with.
Platform::BoxCollider2D& MakeTouchable(Platform::GameObject& object, Platform::Vector2 size);

/// A button of class `Button` under `parent`: a picture with a collider of its size, and the gestures.
template <class Button>
Button& MakeButton(Platform::GameObject& parent, std::string_view name, std::string_view sprite, float pixelsPerUnit,
                   Platform::Vector3 position, int sortingOrder)
{
    auto& object = parent.CreateChild(std::string(name));
    object.SetLocalPosition(position);
    auto& drawer = AddPanelSprite(object, sprite, pixelsPerUnit, sortingOrder);
    MakeTouchable(object, drawer.sprite ? drawer.sprite->Size() : Platform::Vector2{1, 1});
    return object.AddComponent<Button>();
}

} // namespace Quorvel::Content

namespace Quorvel::Content {

/// One button of a dialog: its object name (which the pop-up acts on) and its text.
struct DialogButton {
    const char* name;
    const char* textId;
};

/// A dialog as the pop-ups show it, for a camera half-height of 4: a dimmed screen that takes every
/// touch, a window with a title and a text, and a row of pop-up buttons. The caller adds the pop-up's
/// component to the root.
std::unique_ptr<Platform::GameObject> BuildDialog(const char* name, const char* titleId, const char* textId,
                                                  std::span<const DialogButton> buttons);

} // namespace Quorvel::Content
