#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

#include <memory>

namespace Quorvel::Content {

/// The camera half-height the app's full-screen art is drawn for.
inline constexpr float ArtOrthographicSize = 5.12f;

/// A detached "Main Camera" object: the scene's main orthographic camera, ten units in front of the
/// scene plane, clearing to `background`.
std::unique_ptr<Platform::GameObject> MakeMainCamera(Platform::Color background,
                                                     float orthographicSize = ArtOrthographicSize);

} // namespace Quorvel::Content
