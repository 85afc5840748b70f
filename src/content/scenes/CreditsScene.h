#pragma once

namespace Platform {
class Scene;
}

namespace Quorvel::Content {

/// The credits screen: the maker's logo and thanks, links to the maker's pages and the store page,
/// and a way back to the last play mode.
void BuildCreditsScene(Platform::Scene& scene);

} // namespace Quorvel::Content
