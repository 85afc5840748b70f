#include "app/RateUsPopUp.h"

#include "app/PopUpPlacement.h"
#include "app/RateUsManager.h"
#include "platform/core/Engine.h"

namespace Quorvel::Guitar {

// A camera half-height of 6 gives a scale of 6 / 4 = 1.5.
void RateUsPopUp::Awake() { detail::PlaceBeforeMainCamera(GetGameObject(), PROJECTED_CAMERA_SCALE); }

// The camera may be fitted after the pop-up opens (a scene's first frame, a new window shape).
void RateUsPopUp::LateUpdate() { detail::ScaleForMainCamera(GetGameObject(), PROJECTED_CAMERA_SCALE); }

void RateUsPopUp::Show() { }

void RateUsPopUp::Close() { Platform::Engine::Get().Destroy(GetGameObject()); }

void RateUsPopUp::ButtonTextClick(std::string name)
{
    using States = RateUsManager::PopUpStates;
    if (name == "RateUsYes") {
        RateUsManager::Click(States::RateDone);
    } else if (name == "RateUsDont") {
        RateUsManager::Click(States::DontShowAgain);
    } else if (name == "RateUsNo") {
        RateUsManager::Click(States::ShowAgain);
    }
    // A name matching none of these stores nothing, so the earlier answer stands.
    Close();
}

} // namespace Quorvel::Guitar
