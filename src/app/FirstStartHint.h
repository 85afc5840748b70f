#pragma once

#include "app/HintsShown.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Object.h"

namespace Platform {
struct Touch;
} // namespace Platform

namespace Quorvel::Guitar {

/// A short hint over a play mode on its first visit: its child "Plate" shows until the first touch
/// anywhere (which still does what it does), and the hint is then stored as seen, so it never comes
/// back for that mode.
class FirstStartHint : public Platform::Component {
public:
    static constexpr std::string_view PlateName = "Plate";

    // Set in the scene.
    HintsShown::Hint hint = HintsShown::Hint::ChordMode;

    bool IsShowing() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void OnTouch(const Platform::Touch& touch);

    Platform::Ref<Platform::GameObject> plate;
    Platform::Connection touchReceived_;
};

} // namespace Quorvel::Guitar
