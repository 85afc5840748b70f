#include "content/scenes/CreditsScene.h"

#include "content/art/ShellPalette.h"
#include "content/scenes/MainCamera.h"
#include "platform/core/Scene.h"
#include "ui/UIEscapeAction.h"

namespace Quorvel::Content {

void BuildCreditsScene(Platform::Scene& scene)
{
    // The screens of this scene listen to the back key through this watcher.
    scene.CreateRoot("BackKey").AddComponent<QuorvelGUI::UIEscapeAction>();
    scene.AddRoot(MakeMainCamera(ShellPalette::Night));
}

} // namespace Quorvel::Content
