/*
 * Fills the credits scene with a single root, a main camera over the plain Night colour.
 */
#include "content/CreditsScene.h"

#include "content/MainCamera.h"
#include "content/ShellPalette.h"
#include "platform/core/Scene.h"

namespace Quorvel::Content {

void BuildCreditsScene(Platform::Scene& scene)
{
    scene.AddRoot(MakeMainCamera(ShellPalette::Night));
}

} // namespace Quorvel::Content
