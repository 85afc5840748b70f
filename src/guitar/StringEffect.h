#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace Platform {
class ParticleEmitter;
}

namespace Quorvel::Guitar {

class GuitarString;

/// A string's particle effect: it shows up where the string was touched and races along the string
/// towards the far end of its visible part, in steps that grow every tenth of a second.
class StringEffect : public Platform::Component {
public:
    /// Places the effect at the string's point and sets it running; ignored for an index outside the
    /// string's points and at effects levels without the guitar's effects.
    void Touch(int pointIndex);

protected:
    void Start() override;

private:
    void SetUp();
    /// Whether the effects level shows the guitar's effects.
    static bool GuitarEffectsShown();
    Platform::Task Move();

    Platform::Ref<Platform::ParticleEmitter> particles;
    Platform::GameObject* transform = nullptr;
    Platform::Vector3 position;
    Platform::Ref<GuitarString> guitarString;
    bool isRunning = false;
    float speed = 0;
};

} // namespace Quorvel::Guitar
