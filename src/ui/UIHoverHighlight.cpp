/*
 * Keeps one highlight and one tooltip in step with the button under the mouse. Pointer events and
 * LateUpdate both end in Follow, which finds the button, restarts the delay when it changed and
 * fits the face over it; LateUpdate then shows the text once the delay has passed. Clear undoes
 * all of this when the pointer leaves, the button changes or the component is disabled. Awake has
 * to run first, because it creates the three renderers the rest draws with.
 */
#include "ui/UIHoverHighlight.h"

#include "localization/LocalizationManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "ui/UIBaseButton.h"
#include "ui/UITooltip.h"

#include <algorithm>

namespace Quorvel::QuorvelGUI {

namespace {

// Over the screens and their pop-ups, under the help sheet.
constexpr int FaceOrder = 1500;
// The low alpha lets the button show through the face.
constexpr Platform::Color FaceColor{1, 1, 1, 0.16f};
constexpr Platform::Color OutlineColor{1, 0.92f, 0.7f, 0.9f};
constexpr float OutlinePixels = 2;
// Font size and padding are meant for a screen 720 pixels high; PlaceTooltip scales both.
constexpr float TipPixels = 18;
constexpr float TipPadding = 6;
// Below and right of the pointer's tip, clear of the arrow.
constexpr Platform::Vector2 TipOffset{14, -26};
constexpr Platform::Color TipBackColor{0.08f, 0.07f, 0.06f, 0.94f};

// Walks up from the hit object, so a hit on a button's child still finds the button. An inactive
// button is passed over, but one in the DISABLE state ends the search with no result.
UIBaseButton* ButtonAt(Platform::Vector2 screen)
{
    const Platform::TouchHit hit = Platform::Input::HitAt(screen);
    for (Platform::GameObject* node = hit.target; node; node = node->Parent()) {
        if (auto* button = node->GetComponent<UIBaseButton>(); button && button->IsActiveAndEnabled()) {
            return button->state() == BUTTON_STATE::DISABLE ? nullptr : button;
        }
    }
    return nullptr;
}

/// The button's collider as the screen shows it.
Platform::Bounds ScreenBoxOf(const UIBaseButton& button)
{
    const auto* collider = button.GetGameObject().GetComponent<Platform::BoxCollider2D>();
    const auto* camera = Platform::Camera::Main();
    if (!collider || !camera) {
        return {};
    }
    const Platform::Bounds world = collider->WorldBounds();
    const Platform::Vector2 low = camera->WorldToScreenPoint(world.Min());
    const Platform::Vector2 high = camera->WorldToScreenPoint(world.Max());
    // Bounds take a centre and half sizes: corners (100, 200) and (300, 260) give centre (200,
    // 230) and half sizes (100, 30).
    const Platform::Vector2 centre = (low + high) * 0.5f;
    return {{centre.x, centre.y, 0}, {std::abs(high.x - low.x) * 0.5f, std::abs(high.y - low.y) * 0.5f, 0}};
}

} // namespace

void UIHoverHighlight::Awake()
{
    // The renderers start disabled and stack by sorting order: face 1500, tooltip back 1501, text
    // 1502.
    auto& face = GetGameObject().CreateChild("HoverFace").AddComponent<Platform::UIRect>();
    face.color = FaceColor;
    face.outlineColor = OutlineColor;
    face.outlineWidth = OutlinePixels;
    face.sortingOrder = FaceOrder;
    face.SetEnabled(false);
    face_ = &face;
    auto& back = GetGameObject().CreateChild("TooltipBack").AddComponent<Platform::UIRect>();
    back.color = TipBackColor;
    back.outlineColor = OutlineColor;
    back.outlineWidth = 1;
    back.sortingOrder = FaceOrder + 1;
    back.SetEnabled(false);
    tipBack_ = &back;
    auto& text = GetGameObject().CreateChild("TooltipText").AddComponent<Platform::UIText>();
    text.anchor = Platform::TextAnchor::UpperLeft;
    text.alignment = Platform::TextAlignment::Left;
    text.sortingOrder = FaceOrder + 2;
    text.SetEnabled(false);
    tipText_ = &text;
}

void UIHoverHighlight::OnEnable()
{
    hoverConnection = Platform::Input::Get().Hovered.Connect(this, &UIHoverHighlight::OnHover);
}

void UIHoverHighlight::OnDisable()
{
    hoverConnection.Reset();
    Clear();
}

void UIHoverHighlight::OnHover(const Platform::PointerHover& hover)
{
    if (!hover.present) {
        Clear();
        return;
    }
    Follow(hover.screenPosition);
}

void UIHoverHighlight::Clear()
{
    hovered_ = nullptr;
    tipShown_ = false;
    for (Platform::Renderer* renderer :
         {static_cast<Platform::Renderer*>(face_.Get()), static_cast<Platform::Renderer*>(tipBack_.Get()),
          static_cast<Platform::Renderer*>(tipText_.Get())}) {
        if (renderer) {
            renderer->SetEnabled(false);
        }
    }
}

void UIHoverHighlight::Follow(Platform::Vector2 pointer)
{
    UIBaseButton* button = ButtonAt(pointer);
    if (!button) {
        Clear();
        return;
    }
    // Only a change of button restarts the delay; staying on the same one keeps hoveredSince_.
    // Clear also forgets the button, so leaving it and coming back waits the full delay again.
    if (button != hovered_.Get()) {
        Clear();
        hovered_ = button;
        auto& engine = Platform::Engine::Get();
        hoveredSince_ = engine.Time();
        // A loop at rest wakes for the tooltip's moment.
        engine.WakeAt(hoveredSince_ + TooltipDelaySeconds);
        engine.RequestFrame();
    }
    // Measured on every call, because the button may have moved since the last one.
    face_->box = ScreenBoxOf(*button);
    face_->SetEnabled(true);
}

void UIHoverHighlight::LateUpdate()
{
    const auto pointer = Platform::Input::Get().HoverPosition();
    if (!pointer) {
        return;
    }
    Follow(*pointer);
    UIBaseButton* button = hovered_.Get();
    if (!button) {
        return;
    }
    const auto* tooltip = button->GetGameObject().GetComponent<UITooltip>();
    if (!tooltip || tooltip->textId.empty()) {
        return;
    }
    // The text is looked up once per hover and placed where the pointer is at that moment. A
    // missing text becomes empty: both renderers stay off, and tipShown_ keeps the lookup from
    // repeating each frame.
    if (!tipShown_ && Platform::Engine::Get().Time() - hoveredSince_ >= TooltipDelaySeconds) {
        tipText_->text =
            Utils::Localization::LocalizationManager::Instance().GetStringFromResources(tooltip->textId).value_or("");
        tipShown_ = true;
        tipText_->SetEnabled(!tipText_->text.empty());
        tipBack_->SetEnabled(!tipText_->text.empty());
        PlaceTooltip(*pointer);
    }
}

void UIHoverHighlight::PlaceTooltip(Platform::Vector2 pointer)
{
    const auto& screen = Platform::Screen::Get();
    // A height of 1080 gives 1.5 and so a font size of 27; from 2160 upwards the scale stays at 3.
    const float scale = std::clamp(static_cast<float>(screen.Height()) / 720.0f, 0.6f, 3.0f);
    // The font size has to be set before the text is measured, since its bounds depend on it.
    tipText_->fontSize = TipPixels * scale;
    tipText_->GetGameObject().SetLocalPosition({0, 0, 0});
    const Platform::Vector2 size = tipText_->ScreenBounds().Size().XY();
    const float pad = TipPadding * scale;
    // Kept on the screen: a tooltip of a button at the right or bottom edge opens to the other side.
    Platform::Vector2 topLeft = pointer + TipOffset * scale;
    // On a screen 1280 by 720 with the pointer at x 1200, a text 150 wide would start at 1214 and
    // end at 1370 with its padding, so it starts at 1200 - 150 - 6 - 14 = 1030 instead.
    if (topLeft.x + size.x + pad > static_cast<float>(screen.Width())) {
        topLeft.x = pointer.x - size.x - pad - TipOffset.x * scale;
    }
    // Screen y grows upwards and topLeft is the upper edge, so the text extends down from it;
    // below 0 it moves above the pointer.
    if (topLeft.y - size.y - pad < 0) {
        topLeft.y = pointer.y + size.y + pad - TipOffset.y * scale;
    }
    // Opening to the left can run past the left edge, so the start is held at the padding.
    topLeft.x = std::max(topLeft.x, pad);
    tipText_->GetGameObject().SetLocalPosition({topLeft.x, topLeft.y, 0});
    const Platform::Vector2 centre{topLeft.x + size.x * 0.5f, topLeft.y - size.y * 0.5f};
    tipBack_->box = {{centre.x, centre.y, 0}, {size.x * 0.5f + pad, size.y * 0.5f + pad, 0}};
}

std::string UIHoverHighlight::ShownTooltip() const
{
    const auto* text = tipText_.Get();
    return text && tipShown_ ? text->text : std::string();
}

} // namespace Quorvel::QuorvelGUI
