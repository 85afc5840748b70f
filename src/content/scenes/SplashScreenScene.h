#pragma once

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// The first scene: the app's logo on a plain background and the splash controller.
void BuildSplashScreenScene(Platform::Scene& scene);

} // namespace Quorvel::Content
