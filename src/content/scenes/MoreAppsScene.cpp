/*
 * Gives the scene a main camera and nothing else, so only its clear colour shows.
 */
#include "content/scenes/MoreAppsScene.h"

#include "content/art/ShellPalette.h"
#include "content/scenes/MainCamera.h"
#include "platform/core/Scene.h"

namespace Quorvel::Content {

void BuildMoreAppsScene(Platform::Scene& scene) { scene.AddRoot(MakeMainCamera(ShellPalette::Night)); }

} // namespace Quorvel::Content
