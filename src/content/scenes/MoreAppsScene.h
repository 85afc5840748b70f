#pragma once

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// The screen of the maker's other apps, which no part of the app opens. Only its background.
void BuildMoreAppsScene(Platform::Scene& scene);

} // namespace Quorvel::Content
