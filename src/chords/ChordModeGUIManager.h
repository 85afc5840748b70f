#pragma once

#include <functional>

#include "app/GUISceneManager.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

#include <string>
#include <string_view>

namespace Platform {
class GameObject;
}

namespace Quorvel::Guitar {

class ChordsPanel;
class GuitarModel;
class UIDownMenuButton;
class UIMessage;

/// The chord-mode scene's GUI manager: it brings the guitar's sounds in when the scene opens, receives
/// the clicks of the scene's menu buttons and the back key, opens and closes the chord library screen
/// and the settings panel, and shows the chord mode's on-screen messages.
class ChordModeGUIManager : public QuorvelGUI::GUISceneManager {
public:
    /// Shows a message (a refusal of the chords manager) through the message template; it takes the
    /// place of the one shown before.
    void SpawnMessageInfo(const std::string& message);
    /// Shows a message that a tap runs `action` from, for `seconds` before it fades.
    void SpawnMessageInfo(const std::string& message, std::function<void()> action, float seconds);

    void UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The back key closes one layer: the rating pop-up, else the menu, the chord library and the
    /// settings panel together, else it opens or closes the exit pop-up.
    void Escape();

    /// The scene's chords panel, looked for again while missing.
    ChordsPanel* Panel();
    void CloseLibrary();

    Platform::Ref<GuitarModel> guitarModel;
    Platform::Ref<UIDownMenuButton> downMenuButton;
    Platform::Ref<ChordsPanel> chordsPanel;
    const Platform::Template* messageInfo = nullptr;
    Platform::Ref<UIMessage> spawnedMessageInfo;

    Platform::Connection escape_;
};

} // namespace Quorvel::Guitar
