#pragma once

#include "app/GameManager.h"
#include "localization/LocalizedString.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "ui/UIButtonSceneManagerClick.h"

#include <memory>

namespace Quorvel::Guitar {

/// The button that switches between the two play modes: it shows the mode it leads to, and the scene's
/// GUI manager loads `sceneToLoad` when it is clicked.
class PlayModeButton : public QuorvelGUI::UIButtonSceneManagerClick {
public:
    std::shared_ptr<Platform::Sprite> soloModeSprite;
    std::shared_ptr<Platform::Sprite> chordModeSprite;
    Utils::Localization::LocalizedString soloModeString;
    Utils::Localization::LocalizedString chordModeString;
    /// The mode the button leads to, set at start from the current scene.
    GameManager::Scenes sceneToLoad = GameManager::Scenes::SoloModeScene;
    /// The text component on the button or below it (a TextMesh or a UIText).
    Platform::Ref<Platform::Renderer> title;

protected:
    /// Shows the other play mode; it looks for no list.
    void Start() override;

private:
    void SetTitle(const std::string& text);
};

} // namespace Quorvel::Guitar
