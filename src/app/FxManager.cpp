#include "app/FxManager.h"

#include "app/Settings.h"
#include "platform/core/GameObject.h"

namespace Quorvel::Guitar {

void FxManager::Awake() { Settings::OnSettingsChange.Add(this, &FxManager::RefreshState); }

void FxManager::OnEnable() { RefreshState(); }

void FxManager::OnDestroy() { Settings::OnSettingsChange.Remove(this, &FxManager::RefreshState); }

void FxManager::RefreshState() { GetGameObject().SetActive(FxSettingsManager::Shows(fxType)); }

} // namespace Quorvel::Guitar
