/*
 * Builds the chord-mode scene from a single root, a main camera made with
 * ShellPalette::ChordModeWood.
 */
#include "content/ChordModeScene.h"

#include "content/MainCamera.h"
#include "content/ShellPalette.h"
#include "platform/core/Scene.h"

namespace Quorvel::Content {

void BuildChordModeScene(Platform::Scene& scene)
{
    scene.AddRoot(MakeMainCamera(ShellPalette::ChordModeWood));
}

} // namespace Quorvel::Content
