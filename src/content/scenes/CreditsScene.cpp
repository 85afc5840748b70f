/*
 * Fills a scene with the credits screen: a camera, a wood background, a "Credits" root for the
 * visible content, and a watcher for the back key. The link buttons and the back button all come
 * from MakeLinkButton, so no handler is wired here; clicks reach the screen through the shared
 * click event. The logo, texts and links are laid out in fixed scene units around the centre,
 * while the back button is placed by its ScreenRelativePosition.
 */
#include "content/scenes/CreditsScene.h"

#include "app/CreditsGUIManager.h"
#include "app/ScreenRelativePosition.h"
#include "content/art/PanelArt.h"
#include "content/art/ShellArt.h"
#include "content/art/ShellPalette.h"
#include "content/scenes/MainCamera.h"
#include "platform/core/Scene.h"
#include "ui/UIButtonClick.h"
#include "ui/UIEscapeAction.h"

namespace Quorvel::Content {

namespace {

constexpr int BackgroundOrder = 0;
constexpr int ContentOrder = 10;
// The link buttons are 120 px discs: 1.2 units across.
constexpr float LinkSpacing = 3.2f;
constexpr float LinksY = -2.3f;

struct Link {
    const char* name;
    std::string_view sprite;
    const char* textId;
};
// The order here is the order on screen, from left to right.
constexpr Link Links[] = {
    {"UIQuorvelButton", "Sprites/Credits/Web", "Credits website"},
    {"UIFacebookButton", "Sprites/Credits/Social", "Credits social"},
    {"UIRateUsButton", "Sprites/Credits/Star", "Credits rate us"},
};

// A button that tells the screen of its click through the buttons' shared click event.
Platform::GameObject& MakeLinkButton(Platform::GameObject& parent, const char* name, std::string_view sprite,
                                     Platform::Vector3 at)
{
    // At 100 pixels a unit the 120 px disc comes out 1.2 units wide.
    return MakeButton<QuorvelGUI::UIButtonClick>(parent, name, sprite, 100, at, ContentOrder).GetGameObject();
}

} // namespace

void BuildCreditsScene(Platform::Scene& scene)
{
    scene.AddRoot(MakeMainCamera(ShellPalette::Night));
    auto& background = scene.CreateRoot("Background");
    background.SetLocalPosition({0, 0, 1});
    AddSprite(background, WoodBackgroundSprite, BackgroundOrder);

    auto& screen = scene.CreateRoot("Credits");
    auto& logo = screen.CreateChild("Logo");
    logo.SetLocalPosition({0, 2.3f, 0});
    AddSprite(logo, LogoSprite, ContentOrder);
    auto& title = screen.CreateChild("Title");
    title.SetLocalPosition({0, 0.35f, 0});
    AddLocalizedText(title, "Credits title", 0.6f, ContentOrder);
    auto& text = screen.CreateChild("Text");
    text.SetLocalPosition({0, -0.75f, 0});
    AddLocalizedText(text, "Credits text", 0.34f, ContentOrder);

    for (std::size_t i = 0; i < std::size(Links); ++i) {
        // Subtracting 1 centres a row of three: x is -3.2, 0 and 3.2. With another number of links
        // the row would sit off centre unless this offset changes too.
        const float x = LinkSpacing * (static_cast<float>(i) - 1);
        auto& button = MakeLinkButton(screen, Links[i].name, Links[i].sprite, {x, LinksY, -1});
        auto& label = button.CreateChild("Label");
        // The label is a child of the button, so this is 0.95 below the disc's centre, clear of
        // its 0.6 radius.
        label.SetLocalPosition({0, -0.95f, 0});
        AddLocalizedText(label, Links[i].textId, 0.3f, ContentOrder);
    }

    // In the top left corner whatever the screen's shape.
    auto& back = MakeLinkButton(screen, "UIBackButton", "Sprites/Credits/Back", {0, 0, -1});
    auto& place = back.AddComponent<Utils::ScreenRelativePosition>();
    // A vertical edge is a side of the screen, so verticalMargin is the distance from the left and
    // horizontalMargin the distance from the top.
    place.verticalEdge = Utils::ScreenRelativePosition::VerticalEdge::LEFT;
    place.horizontalEdge = Utils::ScreenRelativePosition::HorizontalEdge::TOP;
    place.verticalMargin = 0.3f;
    place.horizontalMargin = 0.3f;
    place.enabledWhilePlaying = true;

    screen.AddComponent<Guitar::CreditsGUIManager>();
    // The screens of this scene listen to the back key through this watcher.
    scene.CreateRoot("BackKey").AddComponent<QuorvelGUI::UIEscapeAction>();
}

} // namespace Quorvel::Content
