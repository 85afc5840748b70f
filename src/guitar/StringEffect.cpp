/*
 * Moves a string's particle effect along the string. Touch puts the effect at the touched point
 * and starts Move, a task that steps it on until it is level with the last visible point.
 * isRunning keeps it to one such task, so a further touch while it runs only sets the effect down
 * elsewhere, and the task carries on from there.
 */
#include "guitar/StringEffect.h"

#include "app/FxSettingsManager.h"
#include "guitar/GuitarString.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Guitar {

namespace {

// In front of the strings.
constexpr float EffectZ = -7;
constexpr float TouchEmission = 70;
constexpr float MovingEmission = 150;
constexpr float FirstStep = 0.33f;
constexpr float StepGrowth = 1.2f;
constexpr double StepWaitSeconds = 0.1;
constexpr float StopDistance = 0.1f;

// Returns the target itself once it is within reach, so a step never overshoots; the zero test
// keeps the division from a zero length whatever maxStep is.
Platform::Vector3 MoveTowards(Platform::Vector3 current, Platform::Vector3 target, float maxStep)
{
    const Platform::Vector3 way = target - current;
    const float length = way.Length();
    if (length <= maxStep || length == 0) {
        return target;
    }
    return current + way * (maxStep / length);
}

} // namespace

void StringEffect::Start() { SetUp(); }

// Run by Start or by the first Touch, whichever comes first. Touch takes a filled guitarString to
// mean that transform is set too, so both are filled here.
void StringEffect::SetUp()
{
    transform = &GetGameObject();
    particles = GetGameObject().GetComponentInChildren<Platform::ParticleEmitter>(true);
    guitarString = GetGameObject().GetComponentInParent<GuitarString>();
}

bool StringEffect::GuitarEffectsShown() { return FxSettingsManager::Shows(FxSettingsManager::FxTypes::Guitar); }

void StringEffect::Touch(int pointIndex)
{
    if (!GuitarEffectsShown()) {
        return;
    }
    // A touch may come before the effect's first frame.
    if (!guitarString) {
        SetUp();
    }
    auto* string = guitarString.Get();
    if (!string) {
        return;
    }
    const auto& points = string->Points();
    if (pointIndex < 0 || pointIndex >= static_cast<int>(points.size())) {
        return;
    }
    // The string's points are its own; a mirrored guitar draws them elsewhere in the world.
    const auto point = string->GetGameObject().TransformPoint(points[static_cast<std::size_t>(pointIndex)]);
    position = {point.x, point.y, EffectZ};
    transform->SetPosition(position);
    if (auto* emitter = particles.Get()) {
        if (!emitter->IsEmitting()) {
            emitter->Play();
        }
        emitter->emissionRate = TouchEmission;
    }
    if (!isRunning) {
        isRunning = true;
        StartTask(Move());
    }
}

Platform::Task StringEffect::Move()
{
    speed = FirstStep;
    while (true) {
        // Looked up on every pass, since the string may go or lose its points during the wait.
        auto* string = guitarString.Get();
        if (!string || string->Points().empty()) {
            isRunning = false;
            co_return;
        }
        const auto& points = string->Points();
        // When the view reaches the very end of the string the last visible index names no point; the
        // string's last point is the target then.
        const int last = std::min(string->lastVisibleMovingPointIndex(), static_cast<int>(points.size()) - 1);
        // A negative index falls back to point 0, which exists because an empty list ended the
        // task above.
        const auto target = string->GetGameObject().TransformPoint(points[static_cast<std::size_t>(std::max(last, 0))]);
        // Only x counts, so a difference in height never keeps the effect running.
        if (std::fabs(transform->Position().x - target.x) <= StopDistance) {
            isRunning = false;
            if (auto* emitter = particles.Get()) {
                emitter->Stop();
            }
            co_return;
        }
        position = {target.x, target.y, EffectZ};
        co_await Platform::Seconds{StepWaitSeconds};
        if (auto* emitter = particles.Get()) {
            emitter->emissionRate = MovingEmission;
        }
        // The step is a distance, not a rate. It grows before the move, so the first is 0.33 * 1.2
        // = 0.396 and the next about 0.475.
        speed *= StepGrowth;
        transform->SetPosition(MoveTowards(transform->Position(), position, speed));
    }
}

} // namespace Quorvel::Guitar
