#include "app/SplashScreenController.h"

#include "app/GameManager.h"
#include "audio/GuitarAudioManager.h"
#include "platform/device/Device.h"

namespace Quorvel::Guitar::SplashScreen {

void SplashScreenController::Start()
{
    Platform::Device::Ads().InitializeBehindSplash(&SplashScreenController::AfterSplash, AdsMaxWaitSeconds,
                                                   /*showFullScreenAfterInit=*/false, SecondsBetweenFullScreenAds,
                                                   /*designedForFamilies=*/false);
}

void SplashScreenController::AfterSplash()
{
    auto* manager = GameManager::Instance();
    if (!manager) {
        return; // Instance has logged why
    }
    // The jingle also creates the sound engine on the manager's object.
    manager->GuitarAudioManager().PlayRandomJingle();
    GuitarAudioManager::LoadSounds();
    manager->LoadLastOpenModeScene(true);
}

} // namespace Quorvel::Guitar::SplashScreen
