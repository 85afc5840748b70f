/*
 * Stores keys sorted by time with no two at the same time, and finds a value by binary search
 * between neighbours. Every key passes through AddKey, which keeps that order, and Evaluate
 * depends on it.
 */
#include "platform/render/AnimationCurve.h"

#include <algorithm>

namespace Platform {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation) : interpolation_(interpolation)
{
    // Adding keys one by one lets the input come in any order; of two keys with the same time, the
    // later one in the list wins.
    for (const auto& key : keys) {
        AddKey(key.time, key.value);
    }
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    return AnimationCurve({{timeStart, valueStart}, {timeEnd, valueEnd}}, Interpolation::EaseInOut);
}

AnimationCurve AnimationCurve::Constant(float time, float value)
{
    // With a single key, Evaluate returns `value` for times before the key too; `time` shows only
    // in Duration.
    return AnimationCurve({{time, value}}, Interpolation::Step);
}

void AnimationCurve::AddKey(float time, float value)
{
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time, [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time) {
        it->value = value;
    } else {
        keys_.insert(it, {time, value});
    }
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys_.empty()) {
        return 0;
    }
    if (time <= keys_.front().time) {
        return keys_.front().value;
    }
    if (time >= keys_.back().time) {
        return keys_.back().value;
    }
    // The two checks above leave a time strictly between the first and last key, so `next` has a
    // key before it and is never the end.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (interpolation_ == Interpolation::Step) {
        return a.value;
    }
    // Key times differ, so the divisor is above zero.
    float t = (time - a.time) / (b.time - a.time);
    if (interpolation_ == Interpolation::EaseInOut) {
        // Smoothstep: a quarter of the way, t = 0.25 becomes 0.0625 x 2.5 = 0.156.
        t = t * t * (3 - 2 * t);
    }
    return a.value + (b.value - a.value) * t;
}

} // namespace Platform
