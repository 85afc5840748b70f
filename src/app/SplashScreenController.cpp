#include "app/SplashScreenController.h"

#include "app/GameManager.h"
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
    // The guitar sound engine joins here once it exists: a random jingle (which also creates the
    // engine on the manager's object), then loading the guitar sounds.
    manager->LoadLastOpenModeScene(true);
}

} // namespace Quorvel::Guitar::SplashScreen
