/*
 * Shows, moves and hides the marker through its own game object, so the component itself keeps no
 * state.
 */
#include "guitar/FingerPosition.h"

#include "platform/core/GameObject.h"

namespace Quorvel::Guitar {

void FingerPosition::SetUp(int /*stringIndex*/, Platform::Vector2 position)
{
    auto& marker = GetGameObject();
    marker.SetActive(true);
    marker.SetLocalPosition({position.x, position.y, 0});
}

void FingerPosition::Hide() { GetGameObject().SetActive(false); }

} // namespace Quorvel::Guitar
