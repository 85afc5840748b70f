#include "content/scenes/SoloModeScreen.h"
#include "content/scenes/DesktopHelp.h"

#include "content/art/PanelArt.h"
#include "content/scenes/PlayScreenToolbar.h"
#include "guitar/NeckMirror.h"
#include "platform/render/Animation.h"
#include "platform/render/AnimationClip.h"
#include "solo/ChangeSoloModeGUIStateButton.h"
#include "solo/SoloModeCamera.h"
#include "solo/SoloModeGUIManager.h"
#include "solo/SoloModeSmallGuitarPanel.h"

#include <memory>

namespace Quorvel::Content {

namespace {

using Actions = QuorvelGUI::GUIModel::GuiActions;
using Place = Utils::ScreenRelativePosition;
using Edge = Place::HorizontalEdge;
using Side = Place::VerticalEdge;

// In front of the neck's touch area and the step buttons, so that the toolbar takes its own touches.
constexpr float SoloScreenZ = -2;
constexpr float SoloTopMargin = 0.05f;
constexpr float SoloEdgeMargin = 0.12f;
constexpr float Gap = 0.14f;
constexpr float BandHeight = 0.95f;
constexpr float ShadePixelsHigh = 100;
constexpr float SoloSmallGuitarPixelsHigh = 136;
constexpr float PlayModeTitleSize = 0.18f;
// The menu's items stand a little right of its button, clear of the step buttons under it.
constexpr float MenuItemIndent = 0.45f;
constexpr float ShowToolbarLabelWidth = 2.5f;
// Over the fret numbers under the lowest string.
constexpr float SoloHintMargin = 0.5f;
constexpr float SoloHintScale = 0.8f;

constexpr MenuItem SoloMenu[] = {
    {"FretNumbersButton", FretNumbersSprite, Actions::ShowHideFretNumbers, "Menu fret numbers"},
    {"MoreAppsButton", MoreAppsSprite, Actions::MoreApps, "Menu more apps"},
    {"AboutUsButton", AboutUsSprite, Actions::AboutUs, "Menu about us"},
    {"SurveyButton", SurveySprite, Actions::Survey, "Menu survey"},
};

float Beside(int icons) { return SoloEdgeMargin + static_cast<float>(icons) * (ToolbarIconSize + Gap); }

Platform::SpriteRenderer* OwnDrawer(Platform::GameObject& object)
{
    return object.GetComponent<Platform::SpriteRenderer>();
}

void MakeSoloSmallGuitar(Platform::GameObject& parent)
{
    constexpr float height = SoloModeSmallGuitarHeight;
    const float width = Guitar::SoloModeCamera::backgroundWidth * height / Guitar::SoloModeCamera::backgroundHeight;
    auto& panel = parent.CreateChild("SmallGuitarPanel");
    auto& picture = AddPanelSprite(panel, SmallGuitarSprite, SoloSmallGuitarPixelsHigh / height, ToolbarOrder::Button);
    MakeTouchable(panel, {width, height});
    auto& shade = panel.CreateChild(Guitar::SoloModeSmallGuitarPanel::ShadeName);
    shade.SetLocalPosition({0, 0, -0.01f});
    AddPanelSprite(shade, ShadeSprite, ShadePixelsHigh / height, ToolbarOrder::Button + 1);
    panel.AddComponent<Guitar::SoloModeSmallGuitarPanel>();
    panel.AddComponent<Guitar::NeckMirror>();
    // Centred under the view, which the overview's touch mapping relies on.
    PinToView(panel, Edge::TOP, SoloTopMargin + (BandHeight - 2 * SoloTopMargin - height) / 2, Side::CENTER, 0)
        .renderer = &picture;
}

void MakePlayMode(Platform::GameObject& parent)
{
    auto& button = MakePlayModeButton(parent);
    // The toolbar is too low for the bar beside the icon: the mode's name goes under it on a small bar,
    // which lies over the top string where the neck widens towards the body.
    auto* label = button.Find("Label");
    const float titleY = -ToolbarIconSize * 0.5f - PlayModeTitleSize * 0.55f;
    label->SetLocalPosition({0, titleY, 0});
    auto* bar = button.Find("LabelBar");
    bar->SetLocalPosition({0, titleY, 0.01f});
    bar->SetLocalScale({0.62f, 0.48f, 1});
    auto* text = label->GetComponent<Platform::TextMesh>();
    text->fontSize = PlayModeTitleSize;
    text->anchor = Platform::TextAnchor::MiddleCenter;
    text->alignment = Platform::TextAlignment::Center;
    if (auto* collider = button.GetComponent<Platform::BoxCollider2D>()) {
        collider->size = {ToolbarIconSize * 1.6f, ToolbarIconSize + PlayModeTitleSize};
        collider->offset = {0, -PlayModeTitleSize / 2};
    }
    PinToView(button, Edge::TOP, SoloTopMargin - 0.02f, Side::RIGHT, Beside(1) + 0.1f).renderer = OwnDrawer(button);
}

void MakeNormalUI(Platform::GameObject& normal)
{
    auto& settings = MakeIconButton(normal, "SettingsButton", SettingsSprite, Actions::Settings);
    AddTooltip(settings, "Tooltip settings");
    PinToView(settings, Edge::TOP, SoloTopMargin, Side::LEFT, SoloEdgeMargin);

    auto& menu = MakeDownMenu(normal, SoloMenu, MenuItemIndent);
    PinToView(menu, Edge::TOP, SoloTopMargin, Side::LEFT, Beside(1)).renderer = OwnDrawer(*menu.Find("DownMenuButton"));

    auto& record = MakeRecordButton(normal);
    PinToView(record, Edge::TOP, SoloTopMargin, Side::LEFT, Beside(2)).renderer = OwnDrawer(record);

    MakeSoloSmallGuitar(normal);
    MakePlayMode(normal);
    AddGuiGlow(normal, {0, 0, 0.02f}, 1.3f);
    normal.Find("GuiFxGlow")->SetParent(normal.Find("PlayModeButton"), false);
}

// The full-screen layout keeps the way back, where the toolbar's own buttons stood: the settings at
// once, and a named button that brings the toolbar back with its menu.
void MakeFullScreenUI(Platform::GameObject& full)
{
    auto& settings = MakeIconButton(full, "FullScreenSettingsButton", SettingsSprite, Actions::Settings);
    PinToView(settings, Edge::TOP, SoloTopMargin, Side::LEFT, SoloEdgeMargin);
    auto& toolbar = MakeLabelledIconButton(full, "ShowToolbarButton", MenuSprite, Actions::ChangeUIMode,
                                           "Menu show toolbar", ShowToolbarLabelWidth);
    PinToView(toolbar, Edge::TOP, SoloTopMargin, Side::LEFT, Beside(1));
}

// One button for both layouts: its clip swaps the two icons, the toolbar look at the clip's start.
void MakeLayoutSwitch(Platform::GameObject& screen)
{
    auto& holder = screen.CreateChild("LayoutSwitch");
    auto& button = MakeButton<Guitar::ChangeSoloModeGUIStateButton>(
        holder, "ChangeUIModeButton", FullScreenSprite, 120 / ToolbarIconSize, {0, 0, 0}, ToolbarOrder::Button);
    button.buttonClickAction = Actions::ChangeUIMode;
    auto& back = button.GetGameObject().CreateChild("ExitFullScreenIcon");
    AddPanelSprite(back, ExitFullScreenSprite, 120 / ToolbarIconSize, ToolbarOrder::Button + 1);
    auto clip = std::make_shared<Platform::AnimationClip>("LayoutSwitch");
    clip->SetCurve("ChangeUIModeButton/ExitFullScreenIcon", Platform::AnimatedProperty::Active,
                   Platform::AnimationCurve({{0, 0}, {0.1f, 1}}, Platform::AnimationCurve::Interpolation::Step));
    auto& animation = holder.AddComponent<Platform::Animation>();
    animation.clip = clip;
    animation.playAutomatically = false;
    PinToView(holder, Edge::TOP, SoloTopMargin, Side::RIGHT, SoloEdgeMargin).renderer =
        button.GetGameObject().GetComponent<Platform::SpriteRenderer>();
}

} // namespace

std::unique_ptr<Platform::GameObject> MakeSoloModeScreen()
{
    auto gui = Platform::GameObject::Create("SoloModeGUIManager");
    gui->SetLocalPosition({0, 0, SoloScreenZ});
    MakeNormalUI(gui->CreateChild("SoloModeNormalUI"));
    MakeFullScreenUI(gui->CreateChild("SoloModeFullScreenUI"));
    MakeLayoutSwitch(*gui);
    MakeFirstStartHint(*gui, Guitar::HintsShown::Hint::SoloMode, SoloHintMargin, SoloHintScale);
    // Motes in the light over the strings, drifting with the view.
    AddGuitarFx(*gui, {0, 0, 0}, 4);
    gui->AddComponent<Guitar::SoloModeGUIManager>();
    return gui;
}

} // namespace Quorvel::Content
