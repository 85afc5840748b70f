/*
 * Loads sprites through the shared SpriteLibrary and hangs them on objects. A failed load is
 * logged and passed on as null, so callers carry on without a picture.
 */
#include "content/art/ShellArt.h"

#include "platform/core/Log.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/render/SpriteRenderer.h"

#include <string>

namespace Quorvel::Content {

std::shared_ptr<Platform::Sprite> LoadSprite(std::string_view path, float pixelsPerUnit)
{
    auto sprite = Platform::SpriteLibrary::Get().Load(path, pixelsPerUnit);
    if (!sprite) {
        Platform::Log::Error("Sprite not found in resources path: " + std::string(path));
    }
    return sprite;
}

void AddSprite(Platform::GameObject& object, std::string_view path, int sortingOrder)
{
    auto& drawer = object.AddComponent<Platform::SpriteRenderer>();
    // Uses the default pixels per unit, and stays null after a failed load.
    drawer.sprite = LoadSprite(path);
    drawer.sortingOrder = sortingOrder;
}

} // namespace Quorvel::Content
