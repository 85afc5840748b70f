#include "app/ExitPopUp.h"

#include "app/PopUpPlacement.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

namespace Quorvel::Guitar {

void ExitPopUp::Awake() { detail::PlaceBeforeMainCamera(GetGameObject(), PROJECTED_CAMERA_SCALE); }

// The camera may be fitted after the pop-up opens (a scene's first frame, a new window shape).
void ExitPopUp::LateUpdate() { detail::ScaleForMainCamera(GetGameObject(), PROJECTED_CAMERA_SCALE); }

void ExitPopUp::Show() { }

void ExitPopUp::Close() { Platform::Engine::Get().Destroy(GetGameObject()); }

void ExitPopUp::ButtonTextClick(std::string name)
{
    Platform::Log::Debug(name);
    if (name == "Yes") {
        // The frame loop stops; the settings store and the sound output close on the way out.
        Platform::Device::Services().Quit();
    } else if (name == "No") {
        Close();
    }
}

} // namespace Quorvel::Guitar
