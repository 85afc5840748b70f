#include "chords/ChordModeGUIManager.h"

#include "app/GameManager.h"
#include "app/RateUsManager.h"
#include "app/SettingsPanel.h"
#include "audio/GuitarAudioManager.h"
#include "chords/ChordsPanel.h"
#include "chords/UIMessage.h"
#include "guitar/GuitarModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "ui/UIDownMenuButton.h"

namespace Quorvel::Guitar {

void ChordModeGUIManager::Awake()
{
    downMenuButton = GetGameObject().GetComponentInChildren<UIDownMenuButton>(true);
    guitarModel = Platform::Engine::Get().FindObjectOfType<GuitarModel>();
    chordsPanel = Platform::Engine::Get().FindObjectOfType<ChordsPanel>();
    RateUsManager::CheckShowPopUp();
}

void ChordModeGUIManager::Start()
{
    GuitarAudioManager::LoadSounds();
    if (auto* manager = GameManager::Instance()) {
        manager->GuitarAudioManager().LoadGuitarSoundsPackage(GuitarAudioManager::GuitarSoundsPackage::LIGHT);
    }
    if (const auto* model = guitarModel.Get()) {
        messageInfo = model->messageInfo;
    }
}

void ChordModeGUIManager::SpawnMessageInfo(const std::string& message)
{
    if (!messageInfo) {
        Platform::Log::Error("Message template not found in GuitarModel");
        return;
    }
    auto& spawned = Platform::ObjectPool::Spawn(*messageInfo, Platform::Vector3{0, 0, 0});
    spawnedMessageInfo = spawned.GetComponent<UIMessage>();
    if (auto* info = spawnedMessageInfo.Get()) {
        info->Init(message);
    }
}

void ChordModeGUIManager::UIButtonTouchHandler(QuorvelGUI::UIBaseButton* sender)
{
    // The other actions (menu, settings, links, play-mode change) arrive with the chord screen's toolbar.
    if (!sender) {
        return;
    }
    if (sender->buttonClickAction == QuorvelGUI::GUIModel::GuiActions::ChordsLibrary) {
        // Only a panel that exists needs hiding: asking for the instance would make one.
        if (auto* settings = Platform::Engine::Get().FindObjectOfType<SettingsPanel>()) {
            settings->Hide();
        }
        if (auto* panel = chordsPanel.Get()) {
            panel->Show();
        }
        if (auto* menu = downMenuButton.Get()) {
            menu->RewindAnimation();
        }
    }
}

} // namespace Quorvel::Guitar
