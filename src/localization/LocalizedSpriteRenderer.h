#pragma once

#include "localization/LocalizedResource.h"

#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

#include <memory>
#include <string>

namespace Quorvel::Utils::Localization {

/// Swaps the sprite shown by the sprite renderer on its own object for the current language's sprite
/// `spriteName` of the atlas `atlasName`; when there is none, the sprite stays as it was.
class LocalizedSpriteRenderer : public LocalizedResource {
public:
    std::string atlasName;
    std::string spriteName;

    /// The sprite this component last showed (the renderer's own until a localized one is found).
    const std::shared_ptr<Platform::Sprite>& CurrentSprite() const { return currentSpriteAssigned; }

    void ReloadResources() override;

protected:
    void Awake() override;

private:
    std::shared_ptr<Platform::Sprite> currentSpriteAssigned;
    Platform::Ref<Platform::SpriteRenderer> spriteRenderer;
};

} // namespace Quorvel::Utils::Localization
