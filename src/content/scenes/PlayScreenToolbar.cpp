/*
 * Builds the pieces of a play screen's toolbar: icon buttons with or without a label bar, the
 * drop-down menu, the record and play mode buttons, the first start hint and two ambient effects.
 * Each builder hangs its objects under a parent given by the caller. The buttons are made at the
 * parent's origin, so the caller places them afterwards, for instance with PinToView. Sizes are
 * given in world units and reach the sprites as pixels per unit. Several steps find children by
 * name, so the object names are part of how the pieces fit together.
 */
#include "content/scenes/PlayScreenToolbar.h"
#include "content/scenes/DesktopHelp.h"

#include "app/FirstStartHint.h"
#include "app/FxManager.h"
#include "app/OutgoingLinks.h"
#include "content/art/PanelArt.h"
#include "content/art/ShellArt.h"
#include "localization/LocalizedString.h"
#include "localization/LocalizedText.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/ParticleEmitter.h"
#include "ui/PlayModeButton.h"
#include "ui/RecordButton.h"
#include "ui/UIButtonSceneManagerClick.h"
#include "ui/UIDownMenuButton.h"

#include <memory>
#include <string>

namespace Quorvel::Content {

namespace {

using Place = Utils::ScreenRelativePosition;

// The icon pictures are 120 px discs.
constexpr float IconPixels = 120;
// The label bar picture is 400 x 100 px.
constexpr float LabelBarPixels = 400;
constexpr float LabelFontSize = 0.25f;
// Taken off y once for each offered item, so the first sits 0.8 below the menu button and the
// second 1.6.
constexpr float MenuItemSpacing = 0.8f;
constexpr float MenuSlideSeconds = 0.18f;
constexpr float PlayModeBarWidth = 2.2f;
// The hint's bar holds a line of about 45 letters at its size.
constexpr float HintWidth = 8.0f;
constexpr float HintFontSize = 0.27f;
constexpr float HintBarSlimming = 0.45f;

// Gives the sprite density at which a picture of that many pixels comes out `size` units wide: the
// 400 px bar at a width of 8 needs 50 pixels per unit. The size must not be zero.
float PixelsPerUnit(float pixels, float size) { return pixels / size; }

// An icon with a bar behind and right of it carrying a text; the button's touch area covers both.
Platform::TextMesh& AddLabelBar(Platform::GameObject& button, float width, int order)
{
    // The bar's centre is shifted so that its left end lies a tenth of an icon left of the
    // button's centre, whatever the width. The small z offset and the lower order both put it
    // behind the icon.
    auto& bar = button.CreateChild("LabelBar");
    bar.SetLocalPosition({width / 2 - ToolbarIconSize * 0.1f, 0, 0.01f});
    AddPanelSprite(bar, LabelBarSprite, PixelsPerUnit(LabelBarPixels, width), order - 1);
    auto& label = button.CreateChild("Label");
    label.SetLocalPosition({ToolbarIconSize * 0.62f, 0, 0});
    auto& text = AddText(label, LabelFontSize, order + 1, Platform::TextAnchor::MiddleLeft);
    // A button without a box collider still gets its bar and label; only the touch area is then
    // left as it was.
    if (auto* collider = button.GetComponent<Platform::BoxCollider2D>()) {
        collider->size = {width + ToolbarIconSize * 0.4f, ToolbarIconSize};
        collider->offset = {width / 2 - ToolbarIconSize * 0.1f, 0};
    }
    // The text is still empty here. The caller gets it back to fill it or change its order, or
    // reaches it as the child named "Label".
    return text;
}

} // namespace

// The action is only stored on the click component; nothing runs while the button is built.
Platform::GameObject& MakeIconButton(Platform::GameObject& parent, std::string_view name, std::string_view sprite,
                                     QuorvelGUI::GUIModel::GuiActions action, float size)
{
    auto& button = MakeButton<QuorvelGUI::UIButtonSceneManagerClick>(
        parent, name, sprite, PixelsPerUnit(IconPixels, size), {0, 0, 0}, ToolbarOrder::Button);
    button.buttonClickAction = action;
    return button.GetGameObject();
}

Platform::GameObject& MakeLabelledIconButton(Platform::GameObject& parent, std::string_view name,
                                             std::string_view sprite, QuorvelGUI::GUIModel::GuiActions action,
                                             const char* textId, float width)
{
    auto& button = MakeIconButton(parent, name, sprite, action);
    // With this order the bar shares the icon's own order, Button, so it is the bar's z offset
    // that sets the two apart. The text comes two orders above the icon.
    AddLabelBar(button, width, ToolbarOrder::Button + 1);
    button.Find("Label")->AddComponent<Utils::Localization::LocalizedText>().resourceId = textId;
    return button;
}

Platform::GameObject& MakeFirstStartHint(Platform::GameObject& parent, Guitar::HintsShown::Hint hint, float margin,
                                         float scale)
{
    auto& holder = parent.CreateChild("FirstStartHint");
    holder.SetLocalScale({scale, scale, 1});
    // Bar and text are siblings under the plate, so the bar's slimming does not squash the
    // letters. The plate takes its name from FirstStartHint and must keep it.
    auto& plate = holder.CreateChild(std::string(Guitar::FirstStartHint::PlateName));
    auto& barObject = plate.CreateChild("Bar");
    // A slimmer bar than the picture's own shape: one line of text.
    barObject.SetLocalScale({1, HintBarSlimming, 1});
    // At 50 pixels per unit the 400 x 100 px picture is 8 by 2 units, and the slimming brings the
    // height to 0.9, before the holder's scale.
    auto& bar = AddPanelSprite(barObject, LabelBarSprite, PixelsPerUnit(LabelBarPixels, HintWidth), ToolbarOrder::Hint);
    auto& text = plate.CreateChild("Text");
    text.SetLocalPosition({0, 0, -0.01f});
    AddLocalizedText(text, Guitar::HintsShown::RowOf(hint).textId, HintFontSize, ToolbarOrder::Hint + 1);
    holder.AddComponent<Guitar::FirstStartHint>().hint = hint;
    // The placement is given the bar as its renderer, since the holder itself draws nothing.
    PinToView(holder, Place::HorizontalEdge::BOTTOM, margin, Place::VerticalEdge::CENTER, 0).renderer = &bar;
    return holder;
}

// The edge names follow the direction of the edge itself: a horizontal edge is the top or bottom,
// a vertical one the left or right. So `margin` is measured up or down and `sideMargin` sideways.
// The component is returned for settings made afterwards, such as the hint's renderer.
Place& PinToView(Platform::GameObject& object, Place::HorizontalEdge edge, float margin, Place::VerticalEdge side,
                 float sideMargin)
{
    auto& place = object.AddComponent<Place>();
    place.horizontalEdge = edge;
    place.horizontalMargin = margin;
    place.verticalEdge = side;
    place.verticalMargin = sideMargin;
    place.enabledWhilePlaying = true;
    return place;
}

// Only actions that open a page depend on the build's addresses. Any action without a case counts
// as offered, so a new one that needs an address must get its own case here.
bool Offered(QuorvelGUI::GUIModel::GuiActions action)
{
    using Actions = QuorvelGUI::GUIModel::GuiActions;
    const auto& links = Guitar::OutgoingLinks::Current();
    switch (action) {
    case Actions::MoreApps: return !links.moreApps.empty();
    case Actions::Survey: return !links.survey.empty();
    default: return true;
    }
}

// The holder carries the animation and the button, and its menu child carries the items. Item
// names must differ, because each name is also the path of that item's curves in the clip.
Platform::GameObject& MakeDownMenu(Platform::GameObject& parent, std::span<const MenuItem> items, float indent)
{
    auto& holder = parent.CreateChild("DownMenu");
    auto& menu = holder.CreateChild(std::string(Guitar::UIDownMenuButton::MenuObjectName));
    // The clip runs from the open pose at 0 to the closed pose at its end: each item slides into the
    // button and switches off there. Opening plays it backward.
    auto clip = std::make_shared<Platform::AnimationClip>("DownMenuSlide");
    float y = 0;
    for (const MenuItem& item : items) {
        // Skipped before y moves, so a withheld item leaves no gap: with the second of three
        // withheld, the others sit at -0.8 and -1.6.
        if (!Offered(item.action)) {
            continue;
        }
        y -= MenuItemSpacing;
        auto& entry = MakeIconButton(menu, item.name, item.sprite, item.action);
        // This is the clip's pose at time 0. Only the y position is animated, so the indent stays
        // the same through the slide.
        entry.SetLocalPosition({indent, y, 0});
        // Must run before the label bar is added, or the bar would be raised to the icon's order
        // instead of staying one below it.
        for (auto* drawer : entry.GetComponentsInChildren<Platform::SpriteRenderer>(true)) {
            drawer->sortingOrder = ToolbarOrder::MenuItem;
        }
        auto& text = AddLabelBar(entry, MenuLabelWidth, ToolbarOrder::MenuItem);
        text.sortingOrder = ToolbarOrder::MenuText;
        entry.Find("Label")->AddComponent<Utils::Localization::LocalizedText>().resourceId = item.textId;
        // The path is relative to the holder, where the Animation sits, so it starts with the menu
        // object's name.
        const std::string path = std::string(Guitar::UIDownMenuButton::MenuObjectName) + "/" + item.name;
        clip->SetCurve(path, Platform::AnimatedProperty::LocalPositionY,
                       Platform::AnimationCurve::EaseInOut(0, y, MenuSlideSeconds, 0));
        // The item stays on until 0.171 s of the 0.18 s slide and is off at the end, when it has
        // reached the button.
        clip->SetCurve(path, Platform::AnimatedProperty::Active,
                       Platform::AnimationCurve({{0, 1}, {MenuSlideSeconds * 0.95f, 1}, {MenuSlideSeconds, 0}}));
    }
    auto& animation = holder.AddComponent<Platform::Animation>();
    animation.clip = clip;
    animation.playAutomatically = false;
    // Made after the items, so the button's creation step finds them to close the menu.
    auto& button = MakeButton<Guitar::UIDownMenuButton>(holder, "DownMenuButton", MenuSprite,
                                                        PixelsPerUnit(IconPixels, ToolbarIconSize), {0, 0, 0},
                                                        ToolbarOrder::Button);
    button.buttonClickAction = QuorvelGUI::GUIModel::GuiActions::DownMenuButton;
    AddTooltip(button.GetGameObject(), "Tooltip menu");
    return holder;
}

Platform::GameObject& MakeRecordButton(Platform::GameObject& parent)
{
    const float ppu = PixelsPerUnit(IconPixels, ToolbarIconSize);
    auto& button = MakeButton<QuorvelGUI::RecordButton>(parent, "RecordButton", RecordSprite, ppu, {0, 0, 0},
                                                        ToolbarOrder::Button);
    button.buttonClickAction = QuorvelGUI::GUIModel::GuiActions::Record;
    // Both pictures are loaded at the same density as the first sprite, so equally large discs
    // keep their size when the button swaps them.
    button.recordSprite = LoadSprite(RecordSprite, ppu);
    button.stopSprite = LoadSprite(StopRecordingSprite, ppu);
    return button.GetGameObject();
}

Platform::GameObject& MakePlayModeButton(Platform::GameObject& parent)
{
    auto& button =
        MakeButton<Guitar::PlayModeButton>(parent, "PlayModeButton", ChordModeSprite,
                                           PixelsPerUnit(IconPixels, ToolbarIconSize), {0, 0, 0}, ToolbarOrder::Button);
    button.buttonClickAction = QuorvelGUI::GUIModel::GuiActions::ChangePlayMode;
    const float ppu = PixelsPerUnit(IconPixels, ToolbarIconSize);
    button.soloModeSprite = LoadSprite(SoloModeSprite, ppu);
    button.chordModeSprite = LoadSprite(ChordModeSprite, ppu);
    button.soloModeString = Utils::Localization::LocalizedString("Solo Mode", "Play mode solo");
    button.chordModeString = Utils::Localization::LocalizedString("Chord Mode", "Play mode chord");
    // The returned text is left unset, as the wording depends on the mode and is held in the two
    // strings above.
    AddLabelBar(button.GetGameObject(), PlayModeBarWidth, ToolbarOrder::Button);
    return button.GetGameObject();
}

void AddGuitarFx(Platform::GameObject& parent, Platform::Vector3 position, float spread)
{
    auto& motes = parent.CreateChild("GuitarFxMotes");
    motes.SetLocalPosition(position);
    auto& emitter = motes.AddComponent<Platform::ParticleEmitter>();
    emitter.playOnStart = true;
    emitter.ambient = true;
    // Four motes a second, each living seven seconds, make about 28 alive at a time, well under
    // the limit of 60.
    emitter.emissionRate = 4;
    emitter.startLifetime = 7;
    // Speeds scale with the spread: over its seven seconds a mote drifts between 0.21 and 0.84 of
    // it.
    emitter.startSpeedMin = spread * 0.03f;
    emitter.startSpeedMax = spread * 0.12f;
    emitter.spreadDegrees = 360;
    emitter.startSize = 0.07f;
    emitter.endSize = 0.04f;
    emitter.startColor = {1, 0.93f, 0.75f, 0.55f};
    // Zero alpha at the end lets a mote fade out before it is removed.
    emitter.endColor = {1, 0.85f, 0.55f, 0};
    emitter.maxParticles = 60;
    emitter.sortingOrder = 60;
    // If the sprite does not load, the emitter keeps the texture it started with.
    if (auto sprite = LoadSprite(StringSparkSprite)) {
        emitter.texture = sprite->GetTexture();
    }
    motes.AddComponent<Guitar::FxManager>().fxType = Guitar::FxSettingsManager::FxTypes::Guitar;
}

void AddGuiGlow(Platform::GameObject& parent, Platform::Vector3 position, float size)
{
    auto& glow = parent.CreateChild("GuiFxGlow");
    glow.SetLocalPosition(position);
    AddPanelSprite(glow, "Sprites/Toolbar/Glow", 128 / size, ToolbarOrder::Glow);
    auto clip = std::make_shared<Platform::AnimationClip>("GlowBreath", Platform::WrapMode::Loop);
    // The alpha rises from 0.35 to 0.9 and is back at 0.35 after 3.2 seconds. First and last
    // values must stay equal, or the loop would jump at each restart.
    clip->SetCurve("", Platform::AnimatedProperty::ColorA,
                   Platform::AnimationCurve({{0, 0.35f}, {1.6f, 0.9f}, {3.2f, 0.35f}},
                                            Platform::AnimationCurve::Interpolation::EaseInOut));
    auto& animation = glow.AddComponent<Platform::Animation>();
    animation.clip = clip;
    animation.ambient = true;
    glow.AddComponent<Guitar::FxManager>().fxType = Guitar::FxSettingsManager::FxTypes::Gui;
}

} // namespace Quorvel::Content
