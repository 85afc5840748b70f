/*
 * Builds a fresh, detached object carrying the Guitar::GameManager component on each call; the
 * returned pointer owns it.
 */
#include "content/GameManagerTemplate.h"

#include "app/GameManager.h"
#include "platform/core/GameObject.h"

namespace Quorvel::Content {

std::unique_ptr<Platform::GameObject> BuildGameManagerTemplate()
{
    auto object = Platform::GameObject::Create("GameManager");
    object->AddComponent<Guitar::GameManager>();
    return object;
}

} // namespace Quorvel::Content
