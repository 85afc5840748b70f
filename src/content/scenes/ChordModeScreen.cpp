#include "content/scenes/ChordModeScreen.h"

#include "chords/ChordModeGUIManager.h"
#include "chords/ChordsModeSmallGuitar.h"
#include "content/art/PanelArt.h"
#include "content/scenes/PlayScreenToolbar.h"
#include "guitar/CapoBar.h"
#include "guitar/FingerPosition.h"
#include "platform/render/LineRenderer.h"
#include "solo/SoloModeCamera.h"

#include <string>

namespace Quorvel::Content {

namespace {

using Actions = QuorvelGUI::GUIModel::GuiActions;
using Place = Utils::ScreenRelativePosition;
using Edge = Place::HorizontalEdge;
using Side = Place::VerticalEdge;

// The chord view is about 1.65 times the solo view's height: the toolbar is drawn that much larger.
constexpr float ToolbarScale = 1.65f;
// In front of the strings' touch band and the strumming menu.
constexpr float ChordScreenZ = -2;
constexpr float ChordTopMargin = 0.12f;
constexpr float ChordHintMargin = 0.5f;
constexpr float ChordHintScale = 1.3f;
constexpr float ChordEdgeMargin = 0.15f;
// The small guitar: the neck picture at a fifth of its size, its markers in the neck's own units.
constexpr float SmallGuitarScale = 0.17f;
constexpr float ChordSmallGuitarPixelsHigh = 136;
constexpr float FingerMarkerPixels = 64;
constexpr float FingerMarkerSize = 0.8f;
// The capo's bar in the picture's (the neck's) units; its width is the view's, so it is scaled here.
constexpr float SmallCapoWidth = 0.45f * SmallGuitarScale;
constexpr float SmallCapoHalfLength = 2.4f;
constexpr Platform::Color SmallCapoInk{0.13f, 0.11f, 0.10f, 1};
// The finger markers draw above the toolbar's buttons, which the picture may pass beneath as it slides.
constexpr int FingerOrder = ToolbarOrder::Button + 2;
// Where a chord with open strings puts the picture on a 16:9 view, until the first chord is shown.
constexpr float StartX = -10.24f + 28.93f * SmallGuitarScale - 0.25f;
// The play-mode bar's right end lies this far right of its icon's centre.
constexpr float PlayModeBarReach = 2.2f - ToolbarIconSize * 0.1f + ToolbarIconSize * 0.5f;

constexpr MenuItem ChordMenu[] = {
    {"SettingsButton", SettingsSprite, Actions::Settings, "Menu settings"},
    {"ChordsLibraryButton", ChordLibrarySprite, Actions::ChordsLibrary, "Menu chords library"},
    {"MoreAppsButton", MoreAppsSprite, Actions::MoreApps, "Menu more apps"},
    {"AboutUsButton", AboutUsSprite, Actions::AboutUs, "Menu about us"},
    {"SurveyButton", SurveySprite, Actions::Survey, "Menu survey"},
};

void MakeChordSmallGuitar(Platform::GameObject& parent)
{
    auto& guitar = parent.CreateChild("ChordsModeSmallGuitar");
    guitar.SetLocalScale({SmallGuitarScale, SmallGuitarScale, 1});
    guitar.SetLocalPosition({StartX, 0, 0});
    auto& picture =
        AddPanelSprite(guitar, SmallGuitarLowStringUpSprite,
                       ChordSmallGuitarPixelsHigh / Guitar::SoloModeCamera::backgroundHeight, ToolbarOrder::Button);
    // The capo as the solo neck draws it, between the picture and the fingers.
    auto& capo = guitar.CreateChild("Capo");
    capo.SetLocalPosition({0, 0, -0.005f});
    auto& bar = capo.AddComponent<Platform::LineRenderer>();
    bar.useWorldSpace = false;
    bar.SetWidth(SmallCapoWidth);
    bar.startColor = bar.endColor = SmallCapoInk;
    bar.sortingOrder = ToolbarOrder::Button + 1;
    auto& capoBar = capo.AddComponent<Guitar::CapoBar>();
    capoBar.bottomY = -SmallCapoHalfLength;
    capoBar.topY = SmallCapoHalfLength;
    auto& fingers = guitar.CreateChild(Guitar::ChordsModeSmallGuitar::FingersName);
    fingers.SetLocalPosition({0, 0, -0.01f});
    for (int i = 0; i < 6; ++i) {
        auto& finger = fingers.CreateChild("Finger" + std::to_string(i));
        AddPanelSprite(finger, FingerMarkerSprite, FingerMarkerPixels / FingerMarkerSize, FingerOrder);
        finger.AddComponent<Guitar::FingerPosition>();
        finger.SetActive(false);
    }
    guitar.AddComponent<Guitar::ChordsModeSmallGuitar>();
    // Only its height is pinned: the small guitar itself slides it along to the chord's first fret.
    PinToView(guitar, Edge::TOP, ChordTopMargin, Side::NONE, 0).renderer = &picture;
}

} // namespace

void AddChordModeScreen(Platform::Scene& scene)
{
    auto& gui = scene.CreateRoot("ChordModeGUIManager");
    gui.SetLocalPosition({0, 0, ChordScreenZ});

    auto& menu = MakeDownMenu(gui, ChordMenu, -(MenuLabelWidth + ToolbarIconSize * 0.4f));
    menu.SetLocalScale({ToolbarScale, ToolbarScale, 1});
    PinToView(menu, Edge::TOP, ChordTopMargin, Side::RIGHT, ChordEdgeMargin).renderer =
        menu.Find("DownMenuButton")->GetComponent<Platform::SpriteRenderer>();

    auto& playMode = MakePlayModeButton(gui);
    playMode.SetLocalScale({ToolbarScale, ToolbarScale, 1});
    const float besideMenu = ChordEdgeMargin + (ToolbarIconSize + 0.25f) * ToolbarScale;
    PinToView(playMode, Edge::TOP, ChordTopMargin, Side::RIGHT,
              besideMenu + (PlayModeBarReach - ToolbarIconSize * 0.5f) * ToolbarScale)
        .renderer = playMode.GetComponent<Platform::SpriteRenderer>();
    AddGuiGlow(playMode, {0, 0, 0.02f}, 1.3f);

    auto& record = MakeRecordButton(gui);
    record.SetLocalScale({ToolbarScale, ToolbarScale, 1});
    PinToView(record, Edge::TOP, ChordTopMargin, Side::RIGHT,
              besideMenu + (PlayModeBarReach + 0.2f + ToolbarIconSize * 0.5f) * ToolbarScale)
        .renderer = record.GetComponent<Platform::SpriteRenderer>();

    MakeChordSmallGuitar(gui);
    // Under the sound hole, clear of the chord buttons on the left and the strumming buttons on the right.
    MakeFirstStartHint(gui, Guitar::HintsShown::Hint::ChordMode, ChordHintMargin, ChordHintScale);
    // Motes in the light over the sound hole.
    AddGuitarFx(gui, {-1.6f, -2.5f, 0}, 6);

    gui.AddComponent<Guitar::ChordModeGUIManager>();
}

} // namespace Quorvel::Content
