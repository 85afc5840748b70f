#pragma once

#include "app/FxSettingsManager.h"
#include "platform/core/Component.h"

namespace Quorvel::Guitar {

/// Put on an effect object: switches the object on or off by the effects level, and keeps listening
/// while switched off so that it comes back when the level allows it again.
class FxManager : public Platform::Component {
public:
    FxSettingsManager::FxTypes fxType = FxSettingsManager::FxTypes::Guitar;

    void RefreshState();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

} // namespace Quorvel::Guitar
