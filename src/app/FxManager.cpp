/*
 * Switches its own object on or off by the current effects level, when the object is enabled and
 * again on each settings change.
 */
#include "app/FxManager.h"

#include "app/Settings.h"
#include "platform/core/GameObject.h"

namespace Quorvel::Guitar {

void FxManager::Awake() { settingsConnection_ = Settings::OnSettingsChange.Connect(this, &FxManager::RefreshState); }

void FxManager::OnEnable() { RefreshState(); }

void FxManager::OnDestroy() { settingsConnection_.Reset(); }

void FxManager::RefreshState() { GetGameObject().SetActive(FxSettingsManager::Shows(fxType)); }

} // namespace Quorvel::Guitar
