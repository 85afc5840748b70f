/*
 * Fills the given scene with three roots: the camera, the logo picture, and an object carrying the
 * splash controller. Each root is moved into the scene, which owns it from then on.
 */
#include "content/scenes/SplashScreenScene.h"

#include "app/SplashScreenController.h"
#include "content/art/ShellArt.h"
#include "content/art/ShellPalette.h"
#include "content/scenes/MainCamera.h"
#include "platform/core/Scene.h"

namespace Quorvel::Content {

void BuildSplashScreenScene(Platform::Scene& scene)
{
    scene.AddRoot(MakeMainCamera(ShellPalette::DarkWood));
    auto logo = Platform::GameObject::Create("logo");
    AddSprite(*logo, LogoSprite, 0);
    scene.AddRoot(std::move(logo));
    auto controller = Platform::GameObject::Create("SplashScreen");
    controller->AddComponent<Guitar::SplashScreen::SplashScreenController>();
    scene.AddRoot(std::move(controller));
}

} // namespace Quorvel::Content
