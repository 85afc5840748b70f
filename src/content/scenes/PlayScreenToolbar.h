#pragma once

#include "app/FxSettingsManager.h"
#include "app/GUIModel.h"
#include "app/HintsShown.h"
#include "app/ScreenRelativePosition.h"
#include "platform/core/GameObject.h"

#include <span>
#include <string_view>

// The pieces both play screens build their toolbars from: round icon buttons, the drop-down menu, the
// play-mode button and the decorative effects.
namespace Quorvel::Content {

inline constexpr std::string_view MenuSprite = "Sprites/Toolbar/Menu";
inline constexpr std::string_view SettingsSprite = "Sprites/Toolbar/Settings";
inline constexpr std::string_view RecordSprite = "Sprites/Toolbar/Record";
inline constexpr std::string_view StopRecordingSprite = "Sprites/Toolbar/StopRecording";
inline constexpr std::string_view MoreAppsSprite = "Sprites/Toolbar/MoreApps";
inline constexpr std::string_view AboutUsSprite = "Sprites/Toolbar/AboutUs";
inline constexpr std::string_view SurveySprite = "Sprites/Toolbar/Survey";
inline constexpr std::string_view FretNumbersSprite = "Sprites/Toolbar/FretNumbers";
inline constexpr std::string_view FullScreenSprite = "Sprites/Toolbar/FullScreen";
inline constexpr std::string_view ExitFullScreenSprite = "Sprites/Toolbar/ExitFullScreen";
inline constexpr std::string_view SoloModeSprite = "Sprites/Toolbar/SoloMode";
inline constexpr std::string_view ChordModeSprite = "Sprites/Toolbar/ChordMode";
inline constexpr std::string_view ChordLibrarySprite = "Sprites/Toolbar/ChordLibrary";
inline constexpr std::string_view LabelBarSprite = "Sprites/Toolbar/LabelBar";
inline constexpr std::string_view ShadeSprite = "Sprites/Toolbar/Shade";
inline constexpr std::string_view FingerMarkerSprite = "Sprites/Toolbar/FingerMarker";
inline constexpr std::string_view SmallGuitarSprite = "Sprites/Toolbar/SmallGuitar";
inline constexpr std::string_view SmallGuitarLowStringUpSprite = "Sprites/Toolbar/SmallGuitarLowStringUp";
inline constexpr std::string_view StringSparkSprite = "Sprites/Guitar/StringSpark";

/// Draw orders of the toolbars: above the strings, note labels and effects, below the panels.
namespace ToolbarOrder {
inline constexpr int Glow = 98;
inline constexpr int Button = 100;
inline constexpr int MenuItem = 110;
inline constexpr int MenuText = 111;
inline constexpr int Hint = 120;
} // namespace ToolbarOrder

/// The diameter of a toolbar icon, in scene units at the play screens' scale.
inline constexpr float ToolbarIconSize = 0.66f;

/// A round icon button of diameter `size` whose click goes to the scene's GUI manager with `action`.
Platform::GameObject& MakeIconButton(Platform::GameObject& parent, std::string_view name, std::string_view sprite,
                                     QuorvelGUI::GUIModel::GuiActions action, float size = ToolbarIconSize);

/// An icon button with its action's name on a bar right of the icon, from the localized text `textId`;
/// the bar is `width` long and takes touches as the icon does.
Platform::GameObject& MakeLabelledIconButton(Platform::GameObject& parent, std::string_view name,
                                             std::string_view sprite, QuorvelGUI::GUIModel::GuiActions action,
                                             const char* textId, float width);

/// Pins the object to the view: `edge` at `margin` from the top (or bottom), and `side` at `sideMargin`.
Utils::ScreenRelativePosition& PinToView(Platform::GameObject& object,
                                         Utils::ScreenRelativePosition::HorizontalEdge edge, float margin,
                                         Utils::ScreenRelativePosition::VerticalEdge side, float sideMargin);

/// One entry of a drop-down menu: its object name, icon, action and the id of its localized label.
struct MenuItem {
    const char* name;
    std::string_view sprite;
    QuorvelGUI::GUIModel::GuiActions action;
    const char* textId;
};

/// Whether the menus offer the action: a link out only when the build set its address.
bool Offered(QuorvelGUI::GUIModel::GuiActions action);

/// A menu button with its items under "DownMenuButtons", which open below it with a short slide, each
/// `indent` right of the button (their labels run to the right of their icons); they start closed.
/// Items that are not offered are left out, the others closing up.
Platform::GameObject& MakeDownMenu(Platform::GameObject& parent, std::span<const MenuItem> items, float indent);

/// The width of a menu item's label bar.
inline constexpr float MenuLabelWidth = 3.1f;

/// The button that leads to the other play mode, an icon with the mode's name on a bar beside it.
Platform::GameObject& MakePlayModeButton(Platform::GameObject& parent);

/// The button that starts and ends a take; its icon shows whether one runs.
Platform::GameObject& MakeRecordButton(Platform::GameObject& parent);

/// The first visit's hint of a play mode, pinned to the view's bottom edge at `margin`: a bar with the
/// hint's text, drawn over the strings and the toolbar, taking no touches; `scale` as the screen's toolbar.
Platform::GameObject& MakeFirstStartHint(Platform::GameObject& parent, Guitar::HintsShown::Hint hint, float margin,
                                         float scale = 1);

/// A guitar effect: slow motes drifting in the light around the object.
void AddGuitarFx(Platform::GameObject& parent, Platform::Vector3 position, float spread);
/// A GUI effect: a soft glow that breathes behind the object's place.
void AddGuiGlow(Platform::GameObject& parent, Platform::Vector3 position, float size);

} // namespace Quorvel::Content
