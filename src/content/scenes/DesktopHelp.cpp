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
constexpr int ScreenRowsOrder = 10;

void AddRows(Platform::GameObject& object, int order, std::initializer_list<Row> rows)
{
    auto& help = object.AddComponent<QuorvelGUI::KeyHelp>();
    help.order = order;
    help.rows = rows;
}

} // namespace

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
    AddRows(scene.CreateRoot("KeyHelp"), ScreenRowsOrder,
            {{"Help keys sweep", "Help sweep"},
             {"Help keys tap string", "Help tap string"},
             {"Help keys pick chord", "Help pick chord"},
             {"Help keys strumming", "Help strumming"}});
}

void AddSoloModeHelp(Platform::Scene& scene)
{
    AddRows(scene.CreateRoot("KeyHelp"), ScreenRowsOrder,
            {{"Help keys tap note", "Help tap note"},
             {"Help keys slide", "Help slide"},
             {"Help keys bend", "Help bend"},
             {"Help keys step", "Help step"}});
}

void AddTooltip(Platform::GameObject& button, std::string_view textId)
{
    button.AddComponent<QuorvelGUI::UITooltip>().textId = std::string(textId);
}

} // namespace Quorvel::Content
