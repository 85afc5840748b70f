#pragma once

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// The solo play mode. For now only the mode's background.
void BuildSoloModeScene(Platform::Scene& scene);

} // namespace Quorvel::Content
