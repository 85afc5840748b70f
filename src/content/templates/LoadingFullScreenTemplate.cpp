/*
 * Builds the loading screen as one tree: the background under the root, the text and the logo
 * under the background, and the controller on the root. Moving or hiding the background therefore
 * takes the text and the logo with it.
 */
#include "content/templates/LoadingFullScreenTemplate.h"

#include "app/LoadingScreenController.h"
#include "content/art/ShellArt.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

namespace Quorvel::Content {

namespace {
// Above every scene's drawing.
constexpr int LoadingScreenSortingOrder = 1000;
} // namespace

std::unique_ptr<Platform::GameObject> BuildLoadingFullScreenTemplate()
{
    auto root = Platform::GameObject::Create("LoadingFullScreen");
    auto& bg = root->CreateChild("bg");
    AddSprite(bg, WoodBackgroundSprite, LoadingScreenSortingOrder);
    auto& loadingText = bg.CreateChild("LoadingText");
    loadingText.SetLocalPosition({0, -1.9f, 0});
    auto& text = loadingText.AddComponent<Platform::TextMesh>();
    text.text = "Loading...";
    text.fontSize = 0.42f;
    text.color = {0.96f, 0.90f, 0.80f, 1};
    // 1001 against the background's 1000; at an equal order the text could vanish behind the wood.
    text.sortingOrder = LoadingScreenSortingOrder + 1;
    auto& logo = bg.CreateChild("logo");
    logo.SetLocalPosition({0, 0.6f, 0});
    AddSprite(logo, LogoSprite, LoadingScreenSortingOrder + 1);
    root->AddComponent<Guitar::LoadingScreenController>();
    return root;
}

} // namespace Quorvel::Content
