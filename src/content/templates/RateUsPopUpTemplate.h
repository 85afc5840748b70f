#pragma once

#include "platform/core/GameObject.h"

#include <memory>

namespace Quorvel::Content {

/// "RateUsPopUp": asks for a rating, with the buttons "RateUsYes", "RateUsNo" and "RateUsDont".
std::unique_ptr<Platform::GameObject> BuildRateUsPopUpTemplate();

} // namespace Quorvel::Content
