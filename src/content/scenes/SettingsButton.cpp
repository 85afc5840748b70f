#include "content/scenes/SettingsButton.h"

#include "app/ScreenRelativePosition.h"
#include "content/art/PanelArt.h"
#include "platform/core/Scene.h"
#include "ui/UIButtonSceneManagerClick.h"

namespace Quorvel::Content {

namespace {
// Above the strings and effects, in front of the neck's touch area; below the panel it opens.
constexpr int ButtonSortingOrder = 100;
constexpr float ButtonZ = -1;
constexpr float EdgeMargin = 0.15f;
} // namespace

void AddSettingsButton(Platform::Scene& scene)
{
    auto& holder = scene.CreateRoot("SettingsButtonHolder");
    // 120 px: 1 scene unit across.
    auto& button = MakeButton<QuorvelGUI::UIButtonSceneManagerClick>(holder, "SettingsButton", SettingsButtonSprite,
                                                                     120, {0, 0, ButtonZ}, ButtonSortingOrder);
    button.buttonClickAction = QuorvelGUI::GUIModel::GuiActions::Settings;
    auto& place = button.GetGameObject().AddComponent<Utils::ScreenRelativePosition>();
    place.verticalEdge = Utils::ScreenRelativePosition::VerticalEdge::LEFT;
    place.horizontalEdge = Utils::ScreenRelativePosition::HorizontalEdge::TOP;
    place.verticalMargin = EdgeMargin;
    place.horizontalMargin = EdgeMargin;
    place.enabledWhilePlaying = true;
}

} // namespace Quorvel::Content
