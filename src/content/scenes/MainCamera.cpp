/*
 * Builds the camera object detached and passes its ownership to the caller, which can add more
 * components before making it a root of a scene.
 */
#include "content/scenes/MainCamera.h"

#include "platform/render/Camera.h"

namespace Quorvel::Content {

std::unique_ptr<Platform::GameObject> MakeMainCamera(Platform::Color background, float orthographicSize)
{
    auto object = Platform::GameObject::Create("Main Camera");
    object->SetLocalPosition({0, 0, -10});
    auto& camera = object->AddComponent<Platform::Camera>();
    camera.orthographicSize = orthographicSize;
    camera.backgroundColor = background;
    return object;
}

} // namespace Quorvel::Content
