/*
 * Gives the scene its single root, a main camera showing the plain Night colour.
 */
#include "content/MoreAppsScene.h"

#include "content/MainCamera.h"
#include "content/ShellPalette.h"
#include "platform/core/Scene.h"

namespace Quorvel::Content {

void BuildMoreAppsScene(Platform::Scene& scene) { scene.AddRoot(MakeMainCamera(ShellPalette::Night)); }

} // namespace Quorvel::Content
