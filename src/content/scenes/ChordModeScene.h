#pragma once

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// The chord play mode. For now only the mode's background.
void BuildChordModeScene(Platform::Scene& scene);

} // namespace Quorvel::Content
