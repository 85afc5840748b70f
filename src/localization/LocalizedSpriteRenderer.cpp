/*
 * Awake finds the renderer and remembers its sprite, then ReloadResources asks the manager for the
 * localized one. A later ReloadResources call repeats only the second part, so it does nothing
 * until Awake has found a renderer.
 */
#include "localization/LocalizedSpriteRenderer.h"

#include "localization/LocalizationManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Quorvel::Utils::Localization {

void LocalizedSpriteRenderer::Awake()
{
    spriteRenderer.Reset(GetGameObject().GetComponent<Platform::SpriteRenderer>());
    if (!spriteRenderer) {
        Platform::Log::Error("LocalizedSpriteRenderer on \"" + GetGameObject().Name() + "\" has no SpriteRenderer.");
        return;
    }
    currentSpriteAssigned = spriteRenderer->sprite;
    // An object that shows no sprite is left blank on purpose.
    if (currentSpriteAssigned) {
        ReloadResources();
    }
}

void LocalizedSpriteRenderer::ReloadResources()
{
    auto* renderer = spriteRenderer.Get();
    if (!renderer) {
        return;
    }
    if (auto sprite = LocalizationManager::Instance().GetSpriteFromResources(*this)) {
        // The renderer takes its copy before the pointer is moved into the remembered sprite.
        renderer->sprite = sprite;
        currentSpriteAssigned = std::move(sprite);
    }
}

} // namespace Quorvel::Utils::Localization
