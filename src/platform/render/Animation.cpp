/*
 * Plays named clips on an object, one at a time. Enabled components sit in the list of a shared
 * engine service, which calls Step on them once a frame; Step moves the playing state's time,
 * applies its wrap mode and samples the clip. Play only marks a state as playing and fresh, so the
 * pose first changes at the next Step or Sample.
 */
#include "platform/render/Animation.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {

/// A clip this close to an end has reached it: frame times summed in single precision fall a hair short.
constexpr float EndTolerance = 1e-4f;

/// The enabled animations, advanced after the frame steps.
class AnimationSystem : public Service {
public:
    AnimationSystem() : hook_(Engine::Get().AddFrameHook(FramePhase::AfterUpdate, [this] { Advance(); })) { }
    // The hook's lambda holds `this`, so it must not outlive the service.
    ~AnimationSystem() override { Engine::Get().RemoveFrameHook(hook_); }

    std::vector<Animation*> animations;

private:
    void Advance()
    {
        // A clip may switch objects on or off, which changes the list. The snapshot's storage is kept
        // from frame to frame, so an idle frame allocates nothing.
        snapshot_.assign(animations.begin(), animations.end());
        const float dt = Time::DeltaTime();
        for (auto& animation : snapshot_) {
            // Checked at each turn, because a clip sampled earlier in this pass may have switched
            // this one off.
            if (animation && animation->IsActiveAndEnabled()) {
                animation->Step(dt);
            }
        }
    }

    std::vector<Ref<Animation>> snapshot_;
    int hook_;
};

} // namespace

void Animation::Awake()
{
    // A state already added under the clip's name is kept, with its settings.
    if (clip && !GetState(clip->Name())) {
        AddClip(clip);
    }
}

void Animation::OnEnable()
{
    Engine::Get().GetService<AnimationSystem>().animations.push_back(this);
    if (playAutomatically && clip) {
        Play();
    }
}

void Animation::OnDisable() { std::erase(Engine::Get().GetService<AnimationSystem>().animations, this); }

void Animation::AddClip(std::shared_ptr<AnimationClip> added, std::string name)
{
    if (!added) {
        return;
    }
    if (name.empty()) {
        name = added->Name();
    }
    // Names stay unique this way. The old state is destroyed, so a pointer that GetState gave for
    // it is no longer valid; pointers to other states stay good.
    RemoveClip(name);
    states_.push_back(std::make_unique<AnimationState>(std::move(name), std::move(added)));
}

void Animation::RemoveClip(std::string_view name)
{
    std::erase_if(states_, [name](const auto& state) { return state->Name() == name; });
}

AnimationState* Animation::GetState(std::string_view name)
{
    for (auto& state : states_) {
        if (state->Name() == name) {
            return state.get();
        }
    }
    return nullptr;
}

bool Animation::Play(PlayMode mode)
{
    if (!clip) {
        return false;
    }
    if (!GetState(clip->Name())) {
        AddClip(clip);
    }
    return Play(clip->Name(), mode);
}

bool Animation::Play(std::string_view name, PlayMode)
{
    AnimationState* played = GetState(name);
    if (!played) {
        return false;
    }
    // Every clip shares one layer, so both modes stop the others.
    for (auto& state : states_) {
        if (state.get() != played && state->playing_) {
            state->playing_ = false;
            state->time = 0;
        }
    }
    // Playing a clip that already runs changes nothing here. For a clip of length 2 standing at 2,
    // forward play starts again at 0; standing at 0, backward play starts at 2.
    if (!played->playing_) {
        const float length = played->Length();
        if (played->speed >= 0 && played->time >= length - EndTolerance) {
            played->time = 0;
        } else if (played->speed < 0 && played->time <= EndTolerance) {
            played->time = length;
        }
        played->playing_ = true;
        // Makes the first Step show the current time without advancing it.
        played->fresh_ = true;
    }
    return true;
}

void Animation::Stop()
{
    for (auto& state : states_) {
        state->playing_ = false;
        state->time = 0;
    }
}

void Animation::Stop(std::string_view name)
{
    if (AnimationState* state = GetState(name)) {
        state->playing_ = false;
        state->time = 0;
    }
}

void Animation::Rewind()
{
    for (auto& state : states_) {
        state->time = 0;
    }
}

void Animation::Rewind(std::string_view name)
{
    if (AnimationState* state = GetState(name)) {
        state->time = 0;
    }
}

bool Animation::IsPlaying() const
{
    return std::any_of(states_.begin(), states_.end(), [](const auto& state) { return state->playing_; });
}

bool Animation::IsPlaying(std::string_view name) const
{
    return std::any_of(states_.begin(), states_.end(),
                       [name](const auto& state) { return state->Name() == name && state->playing_; });
}

void Animation::Sample()
{
    for (auto& state : states_) {
        if (state->playing_) {
            // Neither the time nor the playing flag changes here; the clamp keeps a time outside
            // the clip from reaching it.
            state->clip_->SampleAnimation(GetGameObject(), std::clamp(state->time, 0.0f, state->Length()));
        }
    }
}

void Animation::Step(float deltaSeconds)
{
    // Sampling may deactivate this object and so disable the component: work on the one playing clip.
    AnimationState* state = nullptr;
    // Play stops the other states, so the first one found is the only one playing.
    for (auto& s : states_) {
        if (s->playing_) {
            state = s.get();
            break;
        }
    }
    if (!state) {
        return;
    }
    auto& engine = Engine::Get();
    // Returns before a frame is requested and before the time moves, so the clip later goes on
    // from where it stood.
    if (ambient && engine.AmbientResting()) {
        return;
    }
    engine.RequestFrame();
    // Holds the clip itself, so that it survives sampling even if its state is removed meanwhile.
    const std::shared_ptr<AnimationClip> played = state->clip_;
    if (state->fresh_) {
        state->fresh_ = false;
    } else {
        state->time += deltaSeconds * state->speed;
    }
    const float length = state->Length();
    float shown = state->time;
    switch (state->wrapMode) {
    case WrapMode::Once:
        // With length 1, a forward clip at 0.99995 has ended: it shows 1, then stops with its time
        // at 0. The pose to show is picked first, since the time is reset here.
        if ((state->speed >= 0 && state->time >= length - EndTolerance) ||
            (state->speed < 0 && state->time <= EndTolerance)) {
            shown = state->speed >= 0 ? length : 0.0f;
            state->playing_ = false;
            state->time = 0;
        }
        break;
    case WrapMode::Loop:
        if (length > 0) {
            // fmod keeps the sign, so a backward clip needs the length added: with length 2, 2.5
            // becomes 0.5 and -0.5 becomes 1.5. A clip of length 0 is left out, as fmod by 0 gives
            // no number.
            state->time = std::fmod(state->time, length);
            if (state->time < 0) {
                state->time += length;
            }
        }
        shown = state->time;
        break;
    case WrapMode::PingPong:
        if (length > 0) {
            // The time itself runs on unwrapped, since the direction is read from it. With length
            // 2, time 3 is on the way back and shows 1; time 5 is in the next cycle and shows 1
            // going forward.
            const float cycle = std::fmod(std::fabs(state->time), 2 * length);
            shown = cycle <= length ? cycle : 2 * length - cycle;
        }
        break;
    case WrapMode::ClampForever:
        // The state stays marked as playing at the end, so IsPlaying remains true until the clip
        // is stopped or another is played.
        state->time = std::clamp(state->time, 0.0f, length);
        shown = state->time;
        break;
    }
    // Comes last, with the state already up to date: sampling may disable this component, and
    // `state` must not be used after it.
    played->SampleAnimation(GetGameObject(), shown);
}

} // namespace Platform
