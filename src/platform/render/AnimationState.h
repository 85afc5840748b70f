#pragma once

#include "platform/render/AnimationClip.h"

#include <memory>
#include <string>

namespace Platform {

/// The playback of one clip in an Animation: its time, speed (negative plays backward) and wrap mode.
class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<AnimationClip> clip)
        : clip_(std::move(clip)),
          name_(std::move(name))
    {
        wrapMode = clip_->GetWrapMode();
    }

    const std::string& Name() const { return name_; }
    const std::shared_ptr<AnimationClip>& Clip() const { return clip_; }
    float Length() const { return clip_->Length(); }
    bool IsPlaying() const { return playing_; }

    /// Seconds into the clip.
    float time = 0;
    float speed = 1;
    WrapMode wrapMode = WrapMode::Once;

private:
    friend class Animation;

    std::shared_ptr<AnimationClip> clip_;
    std::string name_;
    bool playing_ = false;
    /// Played this frame: the first animation step shows the start time before advancing.
    bool fresh_ = false;
};

} // namespace Platform
