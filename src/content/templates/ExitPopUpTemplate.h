#pragma once

#include "platform/core/GameObject.h"

#include <memory>

namespace Quorvel::Content {

/// "ExitPopUp": asks before leaving the app, with the buttons "Yes" and "No".
std::unique_ptr<Platform::GameObject> BuildExitPopUpTemplate();

} // namespace Quorvel::Content
