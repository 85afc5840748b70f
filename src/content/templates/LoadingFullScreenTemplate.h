#pragma once

#include <memory>

namespace Platform {
class GameObject;
}

namespace Quorvel::Content {

/// The template "LoadingFullScreen": a background sized for a camera half-height of 5.12 ("bg"), a
/// "Loading..." text ("bg/LoadingText") and the app's logo ("bg/logo").
std::unique_ptr<Platform::GameObject> BuildLoadingFullScreenTemplate();

} // namespace Quorvel::Content
