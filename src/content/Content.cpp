#include "content/Content.h"

#include "platform/core/Engine.h"

namespace Quorvel::Content {

void RegisterAll(Platform::Engine& engine)
{
    // The splash scene is the first one the app loads.
    engine.RegisterScene("SplashScreenScene", [](Platform::Scene&) {});
}

std::string StartScene() { return "SplashScreenScene"; }

} // namespace Quorvel::Content
