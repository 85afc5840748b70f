#pragma once

#include <memory>

namespace Platform {
class GameObject;
}

namespace Quorvel::Content {

/// The template "GameManager": the application manager's object.
std::unique_ptr<Platform::GameObject> BuildGameManagerTemplate();

} // namespace Quorvel::Content
