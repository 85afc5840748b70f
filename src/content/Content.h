#pragma once

#include <string>

namespace Platform {
class Engine;
}

namespace Quorvel::Content {

/// Registers every scene and template of the app with the engine.
void RegisterAll(Platform::Engine& engine);
/// The scene the app opens with.
std::string StartScene();

} // namespace Quorvel::Content
