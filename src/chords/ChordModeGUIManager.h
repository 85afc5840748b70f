#pragma once

#include "app/GUISceneManager.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

#include <string>

namespace Quorvel::Guitar {

class ChordsPanel;
class GuitarModel;
class UIDownMenuButton;
class UIMessage;

/// The chord-mode scene's GUI manager: it brings the guitar's sounds in when the scene opens and shows
/// the chord mode's on-screen messages. The scene's button actions and the back key are handled here
/// too, as the screen's buttons arrive.
class ChordModeGUIManager : public QuorvelGUI::GUISceneManager {
public:
    /// Shows a message (a refusal of the chords manager) through the message template.
    void SpawnMessageInfo(const std::string& message);

    void UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender) override;

protected:
    void Awake() override;
    void Start() override;

private:
    Platform::Ref<GuitarModel> guitarModel;
    Platform::Ref<UIDownMenuButton> downMenuButton;
    Platform::Ref<ChordsPanel> chordsPanel;
    const Platform::Template* messageInfo = nullptr;
    Platform::Ref<UIMessage> spawnedMessageInfo;
};

} // namespace Quorvel::Guitar
