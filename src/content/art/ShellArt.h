#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"

#include <memory>
#include <string_view>

namespace Quorvel::Content {

/// Resource paths of the shell's pictures.
inline constexpr std::string_view WoodBackgroundSprite = "Sprites/Shell/WoodBackground";
inline constexpr std::string_view LogoSprite = "Sprites/Shell/Logo";

/// The sprite of an .svg or .png resource; nullptr, with an error in the log, when there is none.
std::shared_ptr<Platform::Sprite> LoadSprite(std::string_view path,
                                             float pixelsPerUnit = Platform::Sprite::DefaultPixelsPerUnit);

/// Gives the object a sprite drawer showing the resource, drawn at `sortingOrder`.
void AddSprite(Platform::GameObject& object, std::string_view path, int sortingOrder);

} // namespace Quorvel::Content
