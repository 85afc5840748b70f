/*
 * Adds one root to the scene, a main camera backed by the SoloModeWood colour.
 */
#include "content/SoloModeScene.h"

#include "content/MainCamera.h"
#include "content/ShellPalette.h"
#include "platform/core/Scene.h"

namespace Quorvel::Content {

void BuildSoloModeScene(Platform::Scene& scene)
{
    scene.AddRoot(MakeMainCamera(ShellPalette::SoloModeWood));
}

} // namespace Quorvel::Content
