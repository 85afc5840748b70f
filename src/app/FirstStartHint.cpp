/*
 * Awake hides the plate, Start shows it again if this hint is not yet marked as shown, and the
 * first new touch hides it for good.
 */
#include "app/FirstStartHint.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

namespace Quorvel::Guitar {

void FirstStartHint::Awake()
{
    plate = GetGameObject().Find(PlateName);
    if (auto* shown = plate.Get()) {
        shown->SetActive(false);
    }
}

void FirstStartHint::Start()
{
    auto* shown = plate.Get();
    // With no plate nothing is connected, so a hint that could not appear is not marked as shown.
    if (!shown || HintsShown::IsShown(hint)) {
        return;
    }
    shown->SetActive(true);
    touchReceived_ = Platform::Input::Get().TouchReceived.Connect(this, &FirstStartHint::OnTouch);
}

// Leaving the scene before any touch leaves the hint unseen: it shows at the next visit.
void FirstStartHint::OnDisable() { touchReceived_.Reset(); }

bool FirstStartHint::IsShowing() const
{
    const auto* shown = plate.Get();
    return shown && shown->ActiveSelf();
}

void FirstStartHint::OnTouch(const Platform::Touch& touch)
{
    // A finger already down when the hint appears sends only later phases, which do not dismiss
    // it.
    if (touch.phase != Platform::TouchPhase::Began) {
        return;
    }
    touchReceived_.Reset();
    if (auto* shown = plate.Get()) {
        shown->SetActive(false);
    }
    HintsShown::MarkShown(hint);
}

} // namespace Quorvel::Guitar
