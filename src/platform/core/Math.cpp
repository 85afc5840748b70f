/*
 * Moves a value towards a target step by step as a critically damped spring, with the caller
 * holding the velocity between calls. The vector form runs the scalar one on each axis.
 */
#include "platform/core/Math.h"

namespace Platform::Mathf {

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed)
{
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) and stays stable for long steps. With smoothTime 0.2 and deltaTime 0.1,
    // x is 1 and decay about 0.368; from 0 towards 10 at rest, the result is about 2.63.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;

    // Arriving is exact: a step that would carry past the target stops on it.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = deltaTime > 0 ? (result - originalTarget) / deltaTime : 0.0f;
    }
    return result;
}

Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed)
{
    // maxSpeed limits each axis separately, so a diagonal move can be faster than it.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

} // namespace Platform::Mathf
