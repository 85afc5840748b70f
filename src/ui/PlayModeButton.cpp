/*
 * At start, dresses the button as the play mode that is not running: the current scene decides the
 * sprite, the title and sceneToLoad together. The text component is looked up first because
 * SetTitle writes through it.
 */
#include "ui/PlayModeButton.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/UIText.h"

namespace Quorvel::Guitar {

namespace {

// Skips renderers that draw no text; null when there is none, and SetTitle then changes nothing.
Platform::Renderer* FirstText(const Platform::GameObject& object)
{
    for (Platform::Renderer* renderer : object.GetComponentsInChildren<Platform::Renderer>()) {
        if (dynamic_cast<Platform::TextMesh*>(renderer) || dynamic_cast<Platform::UIText*>(renderer)) {
            return renderer;
        }
    }
    return nullptr;
}

} // namespace

void PlayModeButton::Start()
{
    title = FirstText(GetGameObject());
    auto* manager = GameManager::Instance();
    if (!manager) {
        return;
    }
    auto* drawer = OwnSpriteRenderer();
    switch (manager->CurrentScene()) {
    case GameManager::Scenes::ChordModeScene:
        if (drawer) {
            drawer->sprite = soloModeSprite;
        }
        sceneToLoad = GameManager::Scenes::SoloModeScene;
        SetTitle(soloModeString.Text());
        break;
    case GameManager::Scenes::SoloModeScene:
        if (drawer) {
            drawer->sprite = chordModeSprite;
        }
        sceneToLoad = GameManager::Scenes::ChordModeScene;
        SetTitle(chordModeString.Text());
        break;
    // In other scenes the sprite, the title and sceneToLoad keep the values they had.
    default: break;
    }
}

void PlayModeButton::SetTitle(const std::string& text)
{
    // The title is held as a plain Renderer, so the cast finds out which text type it is.
    if (auto* mesh = dynamic_cast<Platform::TextMesh*>(title.Get())) {
        mesh->text = text;
    } else if (auto* label = dynamic_cast<Platform::UIText*>(title.Get())) {
        label->text = text;
    }
}

} // namespace Quorvel::Guitar
