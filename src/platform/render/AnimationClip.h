#pragma once

#include "platform/render/AnimationCurve.h"

#include <string>
#include <vector>

namespace Platform {

class GameObject;

/// What a curve of a clip drives on its target object.
enum class AnimatedProperty {
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    LocalScaleX,
    LocalScaleY,
    LocalScaleZ,
    /// The colour of the target's renderer (sprite, text, image or line tint).
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    /// The target's active flag: active while the value is 0.5 or more.
    Active,
};

/// What a clip does when its time runs past either end.
enum class WrapMode { Once, Loop, PingPong, ClampForever };

/// A legacy animation clip: curves over time, each bound to a property of an object found by a child
/// path from the animated object ("" is the object itself). A shared asset, built by content.
class AnimationClip {
public:
    struct Binding {
        std::string path;
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        AnimationCurve curve;
    };

    explicit AnimationClip(std::string name, WrapMode wrapMode = WrapMode::Once);

    const std::string& Name() const { return name_; }
    WrapMode GetWrapMode() const { return wrapMode_; }
    void SetWrapMode(WrapMode mode) { wrapMode_ = mode; }

    /// Binds a curve, replacing any curve bound to the same path and property.
    void SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve);
    const std::vector<Binding>& Bindings() const { return bindings_; }

    /// Seconds: the set length, else the time of the last key of any curve.
    float Length() const;
    void SetLength(float seconds) { length_ = seconds; }

    /// Applies every curve at `time` to the objects under `root`; curves whose object or renderer is
    /// missing are skipped.
    void SampleAnimation(GameObject& root, float time) const;

private:
    std::string name_;
    WrapMode wrapMode_;
    std::vector<Binding> bindings_;
    float length_ = -1;
};

} // namespace Platform
