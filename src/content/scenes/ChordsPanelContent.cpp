/*
 * Builds the chord panel of the chord scene: a set of chord buttons held at the view's left side
 * and, as a child of the same panel, the chord library held at the right. The library has two
 * scrolling lists, one of key notes and one of chord names, built by the same code from two
 * ListLook tables, with buttons to add, delete and close and a stepper through voicings. Objects
 * that ChordsPanel has name constants for are created under those constants. The ChordsPanel
 * component goes on the root last, when the whole tree below it stands.
 */
#include "content/scenes/ChordsPanelContent.h"

#include "app/ScreenRelativePosition.h"
#include "chords/ChordButton.h"
#include "chords/ChordLibraryButton.h"
#include "chords/ChordLibraryEditButton.h"
#include "chords/ChordLibraryUIList.h"
#include "chords/ChordsPanel.h"
#include "content/art/PanelArt.h"
#include "content/art/ShellArt.h"
#include "content/scenes/SoloModeStepButtons.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Scene.h"
#include "ui/UIButtonSceneManagerClick.h"
#include "ui/UICloseButton.h"

#include <string>
#include <string_view>

namespace Quorvel::Content {

namespace {

using Guitar::ChordLibraryButton;
using Guitar::ChordLibraryUIList;
using Guitar::ChordsPanel;

// The two chord button pictures are swapped on one drawer and both load at ButtonsPixelsPerUnit,
// so they should be the same size in pixels; the entry pictures below come in such pairs too.
constexpr std::string_view ChordButtonSprite = "Sprites/Chords/ChordButton";
constexpr std::string_view ChordButtonPressedSprite = "Sprites/Chords/ChordButtonPressed";
constexpr std::string_view LibraryPanelSprite = "Sprites/Chords/LibraryPanel";
constexpr std::string_view KeyEntrySprite = "Sprites/Chords/KeyEntry";
constexpr std::string_view KeyEntryChosenSprite = "Sprites/Chords/KeyEntryChosen";
constexpr std::string_view NameEntrySprite = "Sprites/Chords/LibraryEntry";
constexpr std::string_view NameEntryChosenSprite = "Sprites/Chords/LibraryEntryChosen";
constexpr std::string_view AddButtonSprite = "Sprites/Chords/AddButton";
constexpr std::string_view DeleteButtonSprite = "Sprites/Chords/DeleteButton";

// The chord buttons' pictures are drawn at 200 pixels a unit, sharp on the largest screens.
constexpr float ButtonsPixelsPerUnit = 200;
// In front of the strings and their effects (the strings' touch band lies at z 0).
constexpr int ChordButtonOrder = 60;
// The panel root's z. What hangs below the panel is placed relative to it, which AddLibrary has to
// allow for.
constexpr float ChordButtonZ = -1;
constexpr float ChordNameSize = 0.62f;
// Within the button's rounded corners.
constexpr float ChordNameWidth = 1.4f;

// The library screen: in front of the chord buttons, behind the settings panel and the dialogs.
constexpr int LibraryOrder = 200;
constexpr float LibraryZ = -2;
constexpr float LibraryEdgeMargin = 0.12f;
constexpr float ChordsPanelDrop = -0.58f;
// Top and bottom of both lists in the library's frame, 7.6 units apart. The list titles hang on
// ListTop, so they move with it.
constexpr float ListTop = 3.75f;
constexpr float ListBottom = -3.85f;
// Used to place the first row, and as the touch height when an entry's picture is missing. A new
// entry picture should come out this high at 200 pixels a unit, which is 160 pixels.
constexpr float EntryHeight = 0.8f;
constexpr float EntriesGap = 0.12f;
constexpr float EntryTextSize = 0.42f;

// What differs between the two lists; AddList and MakeEntry share the rest. The string views own
// no text, so they must point at literals or constants: the entry factory keeps its copy of this
// struct after AddList has returned.
struct ListLook {
    std::string_view name;
    ChordLibraryUIList::ListTypes listType;
    ChordLibraryButton::ButtonTypes buttonType;
    std::string_view sprite;
    std::string_view chosenSprite;
    float x;
    float width;
    std::string_view titleId;
};

// With the 0.3 that AddList adds to the width, this list's touch area runs from x -3.1 to -0.6 and
// that of the names from -0.35 to 3.15. Keep them apart when changing x or width, or a drag could
// fall on both.
constexpr ListLook KeysList{ChordsPanel::KeysListName,
                            ChordLibraryUIList::ListTypes::KeyNote,
                            ChordLibraryButton::ButtonTypes::KeyNote,
                            KeyEntrySprite,
                            KeyEntryChosenSprite,
                            -1.85f,
                            2.2f,
                            "Chord library key note"};
constexpr ListLook NamesList{ChordsPanel::NamesListName,
                             ChordLibraryUIList::ListTypes::Name,
                             ChordLibraryButton::ButtonTypes::Name,
                             NameEntrySprite,
                             NameEntryChosenSprite,
                             1.4f,
                             3.2f,
                             "Chord library name"};

// A missing string gives an empty text, so building the scene goes on without it.
std::string Localized(std::string_view resourceId)
{
    return Utils::Localization::LocalizationManager::Instance()
        .GetStringFromResources(resourceId)
        .value_or(std::string());
}

// A picture button whose label comes from the localized strings.
template <class Button>
Button& MakeLabelledButton(Platform::GameObject& parent, std::string_view name, std::string_view sprite,
                           Platform::Vector3 at, std::string_view textId, float textSize, int order,
                           float labelX = 0.25f)
{
    // MakeButton takes its touch size from the picture alone, so the label added below does not
    // widen the button.
    auto& button = MakeButton<Button>(parent, name, sprite, ButtonsPixelsPerUnit, at, order);
    auto& label = button.GetGameObject().CreateChild("Label");
    // Right of the picture's icon.
    label.SetLocalPosition({labelX, 0, -0.05f});
    AddLocalizedText(label, textId, textSize, order + 1);
    return button;
}

// Makes one detached list row, which the caller must put into a tree. AddList uses it for the row
// built with the scene and inside the factory for further ones, so both kinds look and behave
// alike.
std::unique_ptr<Platform::GameObject> MakeEntry(const ListLook& look, const std::string& emptyText)
{
    auto entry = Platform::GameObject::Create("LibButton");
    auto& drawer = AddPanelSprite(*entry, look.sprite, ButtonsPixelsPerUnit, LibraryOrder + 2);
    // Without a picture the row still gets a touch area of the list's width by EntryHeight.
    MakeTouchable(*entry, drawer.sprite ? drawer.sprite->Size() : Platform::Vector2{look.width, EntryHeight});
    auto& button = entry->AddComponent<ChordLibraryButton>();
    button.buttonType = look.buttonType;
    button.emptyValueText = emptyText;
    // The default icon is the very sprite already on the drawer, while the chosen one is loaded
    // apart at the same scale, so a row keeps its size when the two are exchanged.
    button.defaultIcon = drawer.sprite;
    button.enabledIcon = LoadSprite(look.chosenSprite, ButtonsPixelsPerUnit);
    button.scaleDown = false;
    auto& text = entry->CreateChild("Text");
    text.SetLocalPosition({0, 0, -0.05f});
    // Stays empty here; only its size and order are set.
    AddText(text, EntryTextSize, LibraryOrder + 3);
    return entry;
}

// Builds one list in three parts: the view with its touch area and list component, the rows'
// parent inside it, and a title beside the view in the library's frame, so that the title is not
// part of what scrolls.
void AddList(Platform::GameObject& library, const ListLook& look)
{
    auto& view = library.CreateChild(std::string(look.name));
    const float height = ListTop - ListBottom;
    // The view's origin is its middle, y -0.05, so the list's own coordinates run from 3.8 down to
    // -3.8.
    view.SetLocalPosition({look.x, (ListTop + ListBottom) / 2, -0.1f});
    // The collider is set by hand, not through MakeTouchable, but the view gets the same three
    // gestures as a button. It is 0.15 wider than the rows on either side.
    view.AddComponent<Platform::BoxCollider2D>().size = {look.width + 0.3f, height};
    view.AddComponent<Platform::PressGesture>();
    view.AddComponent<Platform::ReleaseGesture>();
    view.AddComponent<Platform::PanGesture>();
    auto& list = view.AddComponent<ChordLibraryUIList>();
    list.listType = look.listType;
    // Centre of the first row in the view's frame: 3.8 less half a row (0.4) and one gap (0.12) is
    // 3.28, which leaves the row's upper edge one gap below the view's top.
    list.startYLocal = height / 2 - EntryHeight / 2 - EntriesGap;
    list.rowsDifference = EntriesGap;
    list.blockListIfSmallerThanCollider = true;
    // Looked up once per list and copied into each row's emptyValueText, the key notes' rows
    // included.
    const std::string emptyText = Localized("Chord library major");
    // The path carries the list's name, so the two lists' templates stay distinct. The factory
    // captures its values by copy, because emptyText is a local and would be gone when a row is
    // made later.
    list.entryTemplate = {"ChordLibrary/" + std::string(look.name) + "/LibButton",
                          [look, emptyText] { return MakeEntry(look, emptyText); }};
    auto& rows = view.CreateChild("ListObject");
    // One row is in the tree from the start, built by the same function as the template's.
    rows.AddChild(MakeEntry(look, emptyText));

    auto& title = library.CreateChild(std::string(look.name) + "Title");
    title.SetLocalPosition({look.x, ListTop + 0.4f, -0.1f});
    AddLocalizedText(title, look.titleId, 0.36f, LibraryOrder + 1);
}

// Beside the title, over the chord-type list: "<  Voicing 2/5  >", the arrows stepping through the
// chosen chord's voicings.
constexpr float LibraryTitleY = 4.85f;
// The text between the arrows is created empty under ChordsPanel's name for it; the arrows differ
// only in picture, side and buttonType.
void AddVariantStepper(Platform::GameObject& library)
{
    constexpr float RowY = LibraryTitleY;
    constexpr float ArrowsPixelsPerUnit = 260;
    // Puts the arrows at x 0.52 and 2.48. The close button, 0.8 wide around x 3.0, begins at 2.6,
    // so there is little room to spread them further.
    constexpr float ArrowsGap = 0.98f;
    constexpr float centreX = 1.5f;
    auto& text = library.CreateChild(std::string(ChordsPanel::VariantTextName));
    text.SetLocalPosition({centreX, RowY, -0.1f});
    AddText(text, 0.24f, LibraryOrder + 1);
    const struct {
        const char* name;
        std::string_view sprite;
        float x;
        Guitar::ChordLibraryEditButton::ButtonTypes type;
    } arrows[] = {
        {"PreviousVariantButton", SingleStepLeftSprite, centreX - ArrowsGap,
         Guitar::ChordLibraryEditButton::ButtonTypes::PreviousVariant},
        {"NextVariantButton", SingleStepRightSprite, centreX + ArrowsGap,
         Guitar::ChordLibraryEditButton::ButtonTypes::NextVariant},
    };
    // MakeButton sets up what all buttons share, so the type that tells the two arrows apart is
    // set on the returned component.
    for (const auto& arrow : arrows) {
        MakeButton<Guitar::ChordLibraryEditButton>(library, arrow.name, arrow.sprite, ArrowsPixelsPerUnit,
                                                   {arrow.x, RowY, -0.1f}, LibraryOrder + 2)
            .buttonType = arrow.type;
    }
}

// Drawn in four layers: the background at LibraryOrder, titles one above, rows and buttons two
// above, and their texts three above.
void AddLibrary(Platform::GameObject& panel)
{
    auto& library = panel.CreateChild(std::string(ChordsPanel::LibraryPanelName));
    // The library is a child of the panel, which lies at z -1, so the offset of -1 brings it to
    // LibraryZ, -2.
    library.SetLocalPosition({0, 0, LibraryZ - ChordButtonZ});
    auto& background = AddPanelSprite(library, LibraryPanelSprite, 100, LibraryOrder);
    // The screen takes the touches that miss its buttons, so that they do not pluck the strings below.
    library.AddComponent<Platform::BoxCollider2D>().size =
        background.sprite ? background.sprite->Size() : Platform::Vector2{7, 10.8f};
    // The panel is held at the left side of the view, so the library needs a place of its own to
    // stand at the right. VerticalEdge means the left or right side, and verticalMargin goes with
    // it.
    auto& place = library.AddComponent<Utils::ScreenRelativePosition>();
    place.verticalEdge = Utils::ScreenRelativePosition::VerticalEdge::RIGHT;
    place.verticalMargin = LibraryEdgeMargin;
    place.enabledWhilePlaying = true;
    place.renderer = &background;

    auto& title = library.CreateChild("Title");
    title.SetLocalPosition({-1.35f, LibraryTitleY, -0.1f});
    AddLocalizedText(title, "Chord library title", 0.5f, LibraryOrder + 1);
    AddList(library, KeysList);
    AddList(library, NamesList);

    auto& add = MakeLabelledButton<Guitar::ChordLibraryEditButton>(
        library, "AddButton", AddButtonSprite, {-1.6f, -4.6f, -0.1f}, "Chord library add", 0.4f, LibraryOrder + 2);
    // Add and Delete are the same class, as are the voicing arrows; buttonType is what
    // distinguishes them.
    add.buttonType = Guitar::ChordLibraryEditButton::ButtonTypes::Add;
    auto& remove = MakeLabelledButton<Guitar::ChordLibraryEditButton>(library, "DeleteButton", DeleteButtonSprite,
                                                                      {1.5f, -4.6f, -0.1f}, "Chord library delete",
                                                                      0.4f, LibraryOrder + 2);
    remove.buttonType = Guitar::ChordLibraryEditButton::ButtonTypes::Delete;
    AddVariantStepper(library);
    // 60 px at 75 a unit: 0.8 across.
    MakeButton<QuorvelGUI::UICloseButton>(library, "CloseButton", CloseButtonSprite, 75, {3.0f, 4.9f, -0.1f},
                                          LibraryOrder + 2);
}

// Creates the full number of buttons up front, named ChordButton0 onwards, all at the panel's
// origin and without text. Their places in the panel are not decided here.
void AddChordButtons(Platform::GameObject& panel)
{
    for (int i = 0; i < ChordsPanel::MAX_CHORD_BUTTONS_COUNT; ++i) {
        auto& button = MakeButton<Guitar::ChordButton>(panel, "ChordButton" + std::to_string(i), ChordButtonSprite,
                                                       ButtonsPixelsPerUnit, {0, 0, 0}, ChordButtonOrder);
        // Both icons use the scale the button was made with, so its collider, sized from the first
        // picture, fits either of them.
        button.defaultIcon = LoadSprite(ChordButtonSprite, ButtonsPixelsPerUnit);
        button.enabledIcon = LoadSprite(ChordButtonPressedSprite, ButtonsPixelsPerUnit);
        button.maxTextWidth = ChordNameWidth;
        auto& text = button.GetGameObject().CreateChild("Text");
        text.SetLocalPosition({0, 0, -0.05f});
        AddText(text, ChordNameSize, ChordButtonOrder + 1);
    }
}

} // namespace

// Call once per scene: it adds a new root each time.
void AddChordsPanel(Platform::Scene& scene)
{
    auto& panel = scene.CreateRoot("ChordsPanel");
    panel.SetLocalPosition({0, 0, ChordButtonZ});
    auto& place = panel.AddComponent<Utils::ScreenRelativePosition>();
    place.verticalEdge = Utils::ScreenRelativePosition::VerticalEdge::LEFT;
    // The starting distance from the left side is ChordsPanel's own value for one line of buttons,
    // so the two cannot drift apart.
    place.verticalMargin = ChordsPanel::oneLineMargin;
    // A little below the middle, leaving the top of the view to the small guitar.
    place.horizontalMargin = ChordsPanelDrop;
    place.enabledWhilePlaying = true;
    AddChordButtons(panel);
    AddLibrary(panel);
    // Added after the buttons and the library so that the component joins a finished tree; keep
    // new children above this line.
    panel.AddComponent<ChordsPanel>();
}

} // namespace Quorvel::Content
