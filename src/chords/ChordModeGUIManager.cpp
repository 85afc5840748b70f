#include "chords/ChordModeGUIManager.h"

#include "app/GameManager.h"
#include "app/RateUsManager.h"
#include "audio/GuitarAudioManager.h"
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
    // The chords panel joins here with the chord-mode screen.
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

void ChordModeGUIManager::UIButtonTouchHandler(QuorvelGUI::UIBaseButton* /*sender*/)
{
    // The chord screen's button actions (menu, settings, chord library, links, play-mode change) arrive
    // with its toolbar; until then the scene has no button that clicks.
}

} // namespace Quorvel::Guitar
