#pragma once

#include <vector>

namespace Platform {

/// One key of a curve: a value at a time in seconds.
struct Keyframe {
    float time = 0;
    float value = 0;
};

/// A value over time through its keys: held before the first and after the last key, and between keys
/// linear, eased (smooth start and stop) or stepped (the earlier key's value until the next key).
class AnimationCurve {
public:
    enum class Interpolation { Linear, EaseInOut, Step };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, Interpolation interpolation = Interpolation::Linear);
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A curve that holds `value` from `time` on (for active flags).
    static AnimationCurve Constant(float time, float value);

    /// Adds a key, keeping the keys in time order (a key at the same time replaces the old one).
    void AddKey(float time, float value);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    Interpolation GetInterpolation() const { return interpolation_; }
    void SetInterpolation(Interpolation interpolation) { interpolation_ = interpolation; }

    float Evaluate(float time) const;
    /// The time of the last key (0 without keys).
    float Duration() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    std::vector<Keyframe> keys_;
    Interpolation interpolation_ = Interpolation::Linear;
};

} // namespace Platform
