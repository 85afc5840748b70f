/*
 * Shows the effects level as a label and steps it on a released gesture. The gesture is looked up
 * in Awake so that OnEnable can connect to it, and the label target is found in Start before the
 * first write.
 */
#include "app/FxTextSettings.h"

#include "app/FxSettingsManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"
#include "platform/render/UIText.h"

#include <string>

namespace Quorvel::Guitar {

void FxTextSettings::Awake() { releaseGesture = GetGameObject().GetComponent<Platform::ReleaseGesture>(); }

void FxTextSettings::Start()
{
    title.Load();
    text = GetGameObject().GetComponentInChildren<Platform::TextMesh>();
    // A TextMesh wins; the UIText is looked for only when there is none.
    if (!text) {
        screenText = GetGameObject().GetComponentInChildren<Platform::UIText>();
    }
    WriteLabel();
}

void FxTextSettings::OnEnable()
{
    if (auto* gesture = releaseGesture.Get()) {
        releasedConnection_ = gesture->Released.Connect(this, &FxTextSettings::Released);
    }
}

void FxTextSettings::OnDisable() { releasedConnection_.Reset(); }

void FxTextSettings::Released(Platform::Gesture&)
{
    // The level must change first, because the label is built from the current level.
    FxSettingsManager::ChangeLevel();
    WriteLabel();
}

void FxTextSettings::WriteLabel()
{
    // With the title "Effects" and level 2 this gives "Effects: Guitar On".
    const std::string label = title.Text() + ": " + std::string(FxSettingsManager::GetFxLevelString());
    if (auto* mesh = text.Get()) {
        mesh->text = label;
    } else if (auto* ui = screenText.Get()) {
        ui->text = label;
    }
}

} // namespace Quorvel::Guitar
