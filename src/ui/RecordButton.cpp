/*
 * Keeps the button's sprite in step with the take session. Enabling subscribes and then shows the
 * current state, because changes made while the button was disabled did not reach it; disabling
 * drops the subscription.
 */
#include "ui/RecordButton.h"

#include "instrument/TakeSession.h"
#include "platform/render/SpriteRenderer.h"

namespace Quorvel::QuorvelGUI {

void RecordButton::OnEnable()
{
    UIButtonSceneManagerClick::OnEnable();
    auto& takes = Instrument::TakeSession::Get();
    recordingConnection_ = takes.RecordingChanged.Connect(this, &RecordButton::ShowState);
    ShowState(takes.IsRecording());
}

void RecordButton::OnDisable()
{
    recordingConnection_.Reset();
    UIButtonSceneManagerClick::OnDisable();
}

void RecordButton::ShowState(bool recording)
{
    if (auto* drawer = OwnSpriteRenderer()) {
        drawer->sprite = recording ? stopSprite : recordSprite;
    }
}

} // namespace Quorvel::QuorvelGUI
