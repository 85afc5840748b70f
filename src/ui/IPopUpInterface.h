#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <string>

/// What every pop-up panel offers the buttons inside it. Pop-ups are components that also implement
/// this interface.
class IPopUpInterface {
public:
    virtual ~IPopUpInterface() = default;

    virtual void Show() = 0;
    virtual void Close() = 0;
    /// A pop-up button inside the panel was clicked; `name` is the button's object name.
    virtual void ButtonTextClick(std::string name) = 0;

    /// The first pop-up on `object` or its ancestors (nearest first), or an empty handle. The handle
    /// empties when the pop-up's component is destroyed.
    static Platform::Ref<IPopUpInterface> FindInParents(const Platform::GameObject& object)
    {
        for (const Platform::GameObject* node = &object; node; node = node->Parent()) {
            for (Platform::Component* component : node->GetComponents<Platform::Component>()) {
                if (auto* popUp = dynamic_cast<IPopUpInterface*>(component)) {
                    return {popUp, component};
                }
            }
        }
        return {};
    }
};
