#pragma once

#include "app/FxSettingsManager.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"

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

private:
    // Made at creation and kept while switched off, so the object can come back.
    Platform::Connection settingsConnection_;
};

} // namespace Quorvel::Guitar
