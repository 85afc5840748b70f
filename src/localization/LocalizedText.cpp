/*
 * Looks up the text of an id and writes it into the text component beside it, once in Awake and
 * again on each ReloadResources. GetText finds and caches the component, and the other methods go
 * through it, so the order of calls does not matter.
 */
#include "localization/LocalizedText.h"

#include "localization/LocalizationManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/TextMesh.h"
#include "platform/render/UIText.h"

namespace Quorvel::Utils::Localization {

Platform::Renderer* LocalizedText::GetText()
{
    if (!text) {
        // A TextMesh wins when the object has both kinds. A failed search is not remembered, so a
        // component added later is still found.
        if (auto* mesh = GetGameObject().GetComponent<Platform::TextMesh>()) {
            text.Reset(mesh);
        } else if (auto* screenText = GetGameObject().GetComponent<Platform::UIText>()) {
            text.Reset(screenText);
        }
    }
    return text.Get();
}

void LocalizedText::Awake()
{
    if (!GetText()) {
        Platform::Log::Error("LocalizedText on \"" + GetGameObject().Name() + "\" has no text component.");
        return;
    }
    ReloadResources();
}

void LocalizedText::ReloadResources()
{
    if (resourceId.empty() || !GetText()) {
        return;
    }
    if (const auto value = LocalizationManager::Instance().GetStringFromResources(resourceId)) {
        SetShownText(*value);
    }
}

void LocalizedText::SetShownText(const std::string& value)
{
    // The cached reference has the common base type, so the concrete kind is determined again to
    // reach its text field.
    if (auto* mesh = dynamic_cast<Platform::TextMesh*>(GetText())) {
        mesh->text = value;
    } else if (auto* screenText = dynamic_cast<Platform::UIText*>(GetText())) {
        screenText->text = value;
    }
}

} // namespace Quorvel::Utils::Localization
