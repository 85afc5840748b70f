#pragma once

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// The credits screen. For now only its background.
void BuildCreditsScene(Platform::Scene& scene);

} // namespace Quorvel::Content
