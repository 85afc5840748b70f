#pragma once

#include "platform/core/Component.h"
#include "platform/render/AnimationState.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

/// Legacy animation: named clips played on the object and its children. The engine advances playing
/// clips once a frame, after the frame steps and before the late frame steps. In the frame Play is
/// called the clip shows its current time; from the next frame its time moves by speed x frame time.
/// A clip in Once mode stops when it runs past either end: it shows that end and its time goes back to
/// 0. One clip plays at a time: playing one stops the others.
class Animation : public Component {
public:
    enum class PlayMode { StopSameLayer, StopAll };

    /// The default clip, added on creation when set.
    std::shared_ptr<AnimationClip> clip;
    /// Play the default clip each time the component is enabled.
    bool playAutomatically = true;
    /// A decoration that holds still while the engine lets ambient effects rest.
    bool ambient = false;

    /// Adds a clip under a name (the clip's own name by default), replacing a clip of the same name.
    void AddClip(std::shared_ptr<AnimationClip> clip, std::string name = {});
    void RemoveClip(std::string_view name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    /// The state of a clip by name, or nullptr.
    AnimationState* GetState(std::string_view name);
    AnimationState* operator[](std::string_view name) { return GetState(name); }

    /// Plays the default clip; false without one.
    bool Play(PlayMode mode = PlayMode::StopSameLayer);
    /// Plays a clip from its current time, stopping the others. A clip that stands at the end it would
    /// run into (time at its length going forward, at 0 going backward) starts again from the other
    /// end. False when there is no such clip.
    bool Play(std::string_view name, PlayMode mode = PlayMode::StopSameLayer);
    /// Stops every clip and rewinds it to 0 (the pose stays as last shown).
    void Stop();
    void Stop(std::string_view name);
    /// Sets the time of every clip, or of one, to 0.
    void Rewind();
    void Rewind(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// Shows every playing clip at its current time now.
    void Sample();

    /// Advances the playing clips by `deltaSeconds` and shows them (the engine calls it every frame).
    void Step(float deltaSeconds);

protected:
    void Awake() override;
    void OnEnable() final;
    void OnDisable() final;

private:
    std::vector<std::unique_ptr<AnimationState>> states_;
};

} // namespace Platform
