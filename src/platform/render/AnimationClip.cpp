/*
 * Holds curves, each bound to a child path and a property, and writes their values at a given time
 * onto an object and its children. Bindings are kept unique per path and property, and both the
 * length and the sampling walk that one list. No playback state lives here: the caller supplies
 * the time, already wrapped or clamped as it wishes.
 */
#include "platform/render/AnimationClip.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace Platform {

AnimationClip::AnimationClip(std::string name, WrapMode wrapMode) : name_(std::move(name)), wrapMode_(wrapMode) { }

void AnimationClip::SetCurve(std::string path, AnimatedProperty property, AnimationCurve curve)
{
    // Overwriting in place keeps the binding's position in the list, so the order in which curves
    // are applied does not change.
    for (auto& binding : bindings_) {
        if (binding.path == path && binding.property == property) {
            binding.curve = std::move(curve);
            return;
        }
    }
    bindings_.push_back({std::move(path), property, std::move(curve)});
}

float AnimationClip::Length() const
{
    // A negative length_ means none was set. SetLength(0) therefore gives a length of 0, and
    // setting a negative value goes back to measuring the curves.
    if (length_ >= 0) {
        return length_;
    }
    float longest = 0;
    for (const auto& binding : bindings_) {
        longest = std::max(longest, binding.curve.Duration());
    }
    return longest;
}

void AnimationClip::SampleAnimation(GameObject& root, float time) const
{
    for (const auto& binding : bindings_) {
        // The target is looked up again on every sample, so no pointer to it is kept between
        // calls.
        GameObject* target = binding.path.empty() ? &root : root.Find(binding.path);
        if (!target) {
            continue;
        }
        const float value = binding.curve.Evaluate(time);
        // Position and scale are read afresh for each binding. An X curve followed by a Y curve on
        // one object thus keeps the X just written, since only one component is replaced.
        Vector3 position = target->LocalPosition();
        Vector3 scale = target->LocalScale();
        switch (binding.property) {
        case AnimatedProperty::LocalPositionX:
            position.x = value;
            target->SetLocalPosition(position);
            break;
        case AnimatedProperty::LocalPositionY:
            position.y = value;
            target->SetLocalPosition(position);
            break;
        case AnimatedProperty::LocalPositionZ:
            position.z = value;
            target->SetLocalPosition(position);
            break;
        case AnimatedProperty::LocalScaleX:
            scale.x = value;
            target->SetLocalScale(scale);
            break;
        case AnimatedProperty::LocalScaleY:
            scale.y = value;
            target->SetLocalScale(scale);
            break;
        case AnimatedProperty::LocalScaleZ:
            scale.z = value;
            target->SetLocalScale(scale);
            break;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA:
            // Renderers of inactive objects are still coloured, so they show right when activated.
            if (auto* renderer = target->GetComponent<Renderer>()) {
                Color& c = renderer->color;
                (binding.property == AnimatedProperty::ColorR       ? c.r
                     : binding.property == AnimatedProperty::ColorG ? c.g
                     : binding.property == AnimatedProperty::ColorB ? c.b
                                                                    : c.a) = value;
            }
            break;
        case AnimatedProperty::Active:
            // SetActive is called only when the flag really changes. A linear curve from 0 to 1
            // over 2 seconds switches the object on at 1 second, where the value reaches 0.5.
            if (target->ActiveSelf() != (value >= 0.5f)) {
                target->SetActive(value >= 0.5f);
            }
            break;
        }
    }
}

} // namespace Platform
