#include "content/scenes/CreditsScene.h"

#include "app/CreditsGUIManager.h"
#include "app/OutgoingLinks.h"
#include "app/ScreenRelativePosition.h"
#include "content/art/PanelArt.h"
#include "content/art/ShellArt.h"
#include "content/art/ShellPalette.h"
#include "content/scenes/MainCamera.h"
#include "localization/LocalizationManager.h"
#include "platform/core/Scene.h"
#include "platform/render/TextMesh.h"
#include "ui/UIButtonClick.h"
#include "ui/UIEscapeAction.h"

#include <string>
#include <vector>

namespace Quorvel::Content {

namespace {

constexpr int CreditsBackgroundOrder = 0;
constexpr int CreditsContentOrder = 10;

// The screen is laid out for the narrowest shape it meets (4:3, 13.6 units across at a half-height of
// 5.12): every line is at most about 12 units long at its size, and the column is centred, clear of the
// back button in the top left corner.
constexpr float LogoY = 3.95f;
constexpr float LogoScale = 0.5f;
constexpr float NameY = 2.85f;
constexpr float VersionY = 2.3f;
constexpr float WhatY = 1.55f;
constexpr float CreditsTitleY = 0.6f;
constexpr float CreditsY = 0.2f;
constexpr float CreditsLineSpacing = 0.46f;
constexpr float NameSize = 0.56f;
constexpr float VersionSize = 0.28f;
constexpr float WhatSize = 0.3f;
constexpr float CreditsTitleSize = 0.36f;
constexpr float CreditsSize = 0.25f;

// The link buttons are 120 px discs: 1.2 units across, in one row under the credits.
constexpr float LinkSpacing = 3.2f;
constexpr float LinksY = -3.35f;
constexpr float LinkLabelY = -0.9f;
constexpr float NoLinksShift = -0.8f;

constexpr const char* CreditLines[] = {"About sounds", "About libraries", "About sound file library", "About fonts",
                                       "About licence"};

struct Link {
    const char* name;
    std::string_view sprite;
    const char* textId;
    std::string Guitar::OutgoingLinks::*address;
};
constexpr Link Links[] = {
    {"UIQuorvelButton", "Sprites/Credits/Web", "Credits website", &Guitar::OutgoingLinks::website},
    {"UIFacebookButton", "Sprites/Credits/Social", "Credits social", &Guitar::OutgoingLinks::social},
    {"UIRateUsButton", "Sprites/Credits/Star", "Credits rate us", &Guitar::OutgoingLinks::store},
};

// A button that tells the screen of its click through the buttons' shared click event.
Platform::GameObject& MakeLinkButton(Platform::GameObject& parent, const char* name, std::string_view sprite,
                                     Platform::Vector3 at)
{
    return MakeButton<QuorvelGUI::UIButtonClick>(parent, name, sprite, 100, at, CreditsContentOrder).GetGameObject();
}

Platform::GameObject& Line(Platform::GameObject& parent, const char* name, float y)
{
    auto& line = parent.CreateChild(name);
    line.SetLocalPosition({0, y, 0});
    return line;
}

void MakeAppIdentity(Platform::GameObject& screen)
{
    auto& name = Line(screen, "Title", NameY);
    AddLocalizedText(name, "Credits title", NameSize, CreditsContentOrder);
    auto& logo = screen.CreateChild("Logo");
    logo.SetLocalPosition({0, LogoY, 0});
    logo.SetLocalScale({LogoScale, LogoScale, 1});
    AddSprite(logo, LogoSprite, CreditsContentOrder);
    auto& version = Line(screen, "Version", VersionY);
    const auto word = Utils::Localization::LocalizationManager::Instance().GetStringFromResources("About version");
    AddText(version, VersionSize, CreditsContentOrder).text = word.value_or("Version") + " " + QUORVEL_VERSION;
    AddLocalizedText(Line(screen, "Text", WhatY), "Credits text", WhatSize, CreditsContentOrder);
}

void MakeCredits(Platform::GameObject& screen)
{
    AddLocalizedText(Line(screen, "CreditsTitle", CreditsTitleY), "About credits title", CreditsTitleSize,
                     CreditsContentOrder);
    float y = CreditsY;
    for (const char* id : CreditLines) {
        y -= CreditsLineSpacing;
        AddLocalizedText(Line(screen, id, y), id, CreditsSize, CreditsContentOrder);
    }
}

// Only the pages the build gave an address: the others are not offered. The row stays centred. Returns
// how many are offered.
std::size_t MakeLinks(Platform::GameObject& screen)
{
    const auto& links = Guitar::OutgoingLinks::Current();
    std::vector<const Link*> shown;
    for (const Link& link : Links) {
        if (!(links.*link.address).empty()) {
            shown.push_back(&link);
        }
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const float x = LinkSpacing * (static_cast<float>(i) - static_cast<float>(shown.size() - 1) / 2);
        auto& button = MakeLinkButton(screen, shown[i]->name, shown[i]->sprite, {x, LinksY, -1});
        auto& label = button.CreateChild("Label");
        label.SetLocalPosition({0, LinkLabelY, 0});
        AddLocalizedText(label, shown[i]->textId, 0.3f, CreditsContentOrder);
    }
    return shown.size();
}

} // namespace

void BuildCreditsScene(Platform::Scene& scene)
{
    scene.AddRoot(MakeMainCamera(ShellPalette::Night));
    auto& background = scene.CreateRoot("Background");
    background.SetLocalPosition({0, 0, 1});
    AddSprite(background, WoodBackgroundSprite, CreditsBackgroundOrder);

    auto& screen = scene.CreateRoot("Credits");
    auto& column = screen.CreateChild("About");
    MakeAppIdentity(column);
    MakeCredits(column);
    if (MakeLinks(screen) == 0) {
        // Nothing under the credits: the column moves down to the middle of the screen.
        column.SetLocalPosition({0, NoLinksShift, 0});
    }

    // In the top left corner whatever the screen's shape.
    auto& back = MakeLinkButton(screen, "UIBackButton", "Sprites/Credits/Back", {0, 0, -1});
    auto& place = back.AddComponent<Utils::ScreenRelativePosition>();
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
