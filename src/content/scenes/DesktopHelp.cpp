/*
 * Supplies the rows of the help overlay and the tooltips of buttons. Rows are pairs of text ids
 * held in KeyHelp components on several objects, and each component's order number gives its block
 * a place in the whole list. The app-wide block sits on the kept object, while each play mode adds
 * two root objects to its own scene. The functions share no state.
 */
#include "content/scenes/DesktopHelp.h"

#include "app/DesktopKeys.h"
#include "ui/HelpOverlay.h"
#include "ui/KeyHelp.h"
#include "ui/UIHoverHighlight.h"
#include "ui/UITooltip.h"

#include <string>

namespace Quorvel::Content {

namespace {

using Row = QuorvelGUI::KeyHelp::Row;

// The app's own keys come first, a screen's gestures after them.
constexpr int AppRowsOrder = 0;
// Orders 1 to 9 stay free for a block between the app's rows and the gestures.
constexpr int ScreenRowsOrder = 10;
constexpr int PlayingKeysOrder = 20;

// Each row names the keys first and what they do second, both as text ids.
void AddRows(Platform::GameObject& object, int order, std::initializer_list<Row> rows)
{
    auto& help = object.AddComponent<QuorvelGUI::KeyHelp>();
    help.order = order;
    help.rows = rows;
}

} // namespace

// The components are added without a look for earlier ones, so call this once for the kept object.
void AddDesktopKeys(Platform::GameObject& kept)
{
    AddRows(kept, AppRowsOrder,
            {{"Help keys help", "Help help"},
             {"Help keys back", "Help back"},
             {"Help keys full screen", "Help full screen"},
             {"Help keys quit", "Help quit"},
             {"Help keys wheel", "Help wheel"},
             {"Help keys rest", "Help rest"}});
    kept.AddComponent<QuorvelGUI::UIHoverHighlight>();
    kept.AddComponent<QuorvelGUI::HelpOverlay>();
    kept.AddComponent<Guitar::DesktopKeys>();
}

void AddChordModeHelp(Platform::Scene& scene)
{
    // Gestures and playing keys need separate objects here, since each KeyHelp carries a single
    // order: 10 for this block, 20 for the next.
    AddRows(scene.CreateRoot("KeyHelp"), ScreenRowsOrder,
            {{"Help keys sweep", "Help sweep"},
             {"Help keys tap string", "Help tap string"},
             {"Help keys pick chord", "Help pick chord"},
             {"Help keys strumming", "Help strumming"},
             {"Help keys record", "Help record"}});
    // The keyboard instrument's map (KeyboardInstrument::Bindings), as a player reads it.
    AddRows(scene.CreateRoot("PlayingKeysHelp"), PlayingKeysOrder,
            {{"Help keys chord keys", "Help chord keys"},
             {"Help keys string keys", "Help string keys"},
             {"Help keys strum keys", "Help strum keys"},
             {"Help keys strumming keys", "Help strumming keys"}});
}

// The object names are the same as in chord mode, so a scene takes one set or the other. The
// string keys row shares chord mode's key text but has its own description.
void AddSoloModeHelp(Platform::Scene& scene)
{
    AddRows(scene.CreateRoot("KeyHelp"), ScreenRowsOrder,
            {{"Help keys tap note", "Help tap note"},
             {"Help keys slide", "Help slide"},
             {"Help keys bend", "Help bend"},
             {"Help keys step", "Help step"},
             {"Help keys record", "Help record"}});
    AddRows(scene.CreateRoot("PlayingKeysHelp"), PlayingKeysOrder,
            {{"Help keys string keys", "Help solo string keys"},
             {"Help keys fret keys", "Help fret keys"},
             {"Help keys jump keys", "Help jump keys"}});
}

void AddTooltip(Platform::GameObject& button, std::string_view textId)
{
    // The component is given a string of its own, because the view may point at text that does not
    // outlive this call.
    button.AddComponent<QuorvelGUI::UITooltip>().textId = std::string(textId);
}

} // namespace Quorvel::Content
