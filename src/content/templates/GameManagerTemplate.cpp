#include "content/templates/GameManagerTemplate.h"

#include "app/GameManager.h"
#include "app/OrientationListener.h"
#include "content/scenes/DesktopHelp.h"
#include "content/templates/UIMessageTemplate.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Quorvel::Content {

std::unique_ptr<Platform::GameObject> BuildGameManagerTemplate()
{
    auto object = Platform::GameObject::Create("GameManager");
    auto& manager = object->AddComponent<Guitar::GameManager>();
    manager.messageTemplate = Platform::Engine::Get().LoadTemplate(std::string(UIMessageTemplatePath));
    // The one object that lives for the whole run watches the screen's shape for every scene.
    object->AddComponent<Utils::OrientationListener>();
    AddDesktopKeys(*object);
    return object;
}

} // namespace Quorvel::Content
