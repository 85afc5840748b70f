#pragma once

#include "localization/LocalizedResource.h"

#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

#include <string>

namespace Quorvel::Utils::Localization {

/// Fills the text component on its own object (a TextMesh, else a UIText) with the text of
/// `resourceId` when it is created; an empty id or an unknown one leaves the text as it was.
class LocalizedText : public LocalizedResource {
public:
    std::string resourceId;
    /// Only for picking the id in a scene editor; the running app ignores it.
    int inspectorPopUpId = 0;

    /// The text component on this object, looked up on first use; nullptr when there is none.
    Platform::Renderer* GetText();

    void ReloadResources() override;

protected:
    void Awake() override;

private:
    void SetShownText(const std::string& value);

    Platform::Ref<Platform::Renderer> text;
};

} // namespace Quorvel::Utils::Localization
