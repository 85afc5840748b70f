/*
 * Advances the engine one frame at a time and moves components through their lifecycle. Step sets
 * the clock first, then runs hooks, a pending scene load, starts, updates, task waits and late
 * updates in a fixed order, and flushes destroyed objects last. RefreshComponent compares what a
 * component should be with its current stage, and MoveComponent carries out the change, filling
 * the start queue and update list that Step walks. Callbacks may change those lists in mid-pass,
 * so removals there leave a mark or a null that is swept once no pass is running. Between frames,
 * NextFrameDue gives the time at which the next Step is wanted.
 */
#include "platform/core/Engine.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

namespace {
// Marks a component that has no entry in updates_.
constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);
}

// ---------------------------------------------------------------------------------------------- frame

void Engine::SetFixedFrameRate(double framesPerSecond) { fixedRate_ = framesPerSecond; }

void Engine::Step(double deltaSeconds)
{
    ++frameCount_;
    if (fixedRate_ > 0) {
        // Counting frames keeps the fixed clock exact: frame 30 at 60 fps is 0.5 s, not 0.49999.
        time_ = static_cast<double>(frameCount_ - 1) / fixedRate_;
        deltaTime_ = frameCount_ == 1 ? 0.0f : static_cast<float>(1.0 / fixedRate_);
    } else {
        // The first frame ignores the delta passed in, so time spent before it does not move the
        // clock.
        time_ += frameCount_ == 1 ? 0.0 : deltaSeconds;
        deltaTime_ = frameCount_ == 1 ? 0.0f : static_cast<float>(deltaSeconds);
    }
    tasks_.SetClock(frameCount_, time_);
    // Requests made up to now are served by this frame; those made during it ask for the next one.
    frameRequested_ = false;
    // Needs the new time_: wake times this frame has reached are served by it and would otherwise
    // keep NextFrameDue at the present.
    std::erase_if(wakeTimes_, [this](double at) { return at <= time_; });

    RunHooks(FramePhase::BeforeStart);
    if (!pendingScene_.empty()) {
        PerformSceneLoad();
    }
    RunStarts();
    RunUpdates(false);
    tasks_.RunFrameWaits();
    RunHooks(FramePhase::AfterUpdate);
    RunUpdates(true);
    RunHooks(FramePhase::Draw);
    tasks_.RunEndOfFrameWaits();
    RunHooks(FramePhase::EndOfFrame);
    FlushDestroyed();
}

void Engine::RunFor(double seconds)
{
    const double rate = fixedRate_ > 0 ? fixedRate_ : 60.0;
    // Rounds up to whole frames: 0.11 s at 60 fps is 6.6, so 7 frames run. The small subtraction
    // keeps a product that rounding left just above 6 from costing a seventh frame.
    RunFrames(static_cast<int>(std::ceil(seconds * rate - 1e-9)));
}

void Engine::RunFrames(int frames)
{
    const double dt = 1.0 / (fixedRate_ > 0 ? fixedRate_ : 60.0);
    for (int i = 0; i < frames; ++i) {
        Step(dt);
    }
}

void Engine::WakeAt(double time)
{
    // A time already reached becomes a plain frame request, so wakeTimes_ receives only future
    // times.
    if (time > time_) {
        wakeTimes_.push_back(time);
    } else {
        frameRequested_ = true;
    }
}

double Engine::NextFrameDue() const
{
    if (frameRequested_ || !pendingScene_.empty() || !pendingStarts_.empty() || !destroyObjects_.empty()) {
        return time_;
    }
    double due = tasks_.NextDue();
    for (double at : wakeTimes_) {
        due = std::min(due, at);
    }
    // A due time already past is raised to the present. At time 2, with wakes at 2.5 and 3 and
    // tasks due at 4, the result is 2.5.
    return std::max(due, time_);
}

void Engine::NoteInput()
{
    frameRequested_ = true;
    lastInput_ = time_;
}

void Engine::AdvanceClock(double seconds)
{
    // On a fixed rate Step recomputes time_ from the frame count, so time added here would be
    // lost.
    if (seconds > 0 && fixedRate_ <= 0) {
        time_ += seconds;
    }
}

int Engine::AddFrameHook(FramePhase phase, std::function<void()> hook)
{
    const int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(int id)
{
    if (runningHooks_ == 0) {
        std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
        return;
    }
    // A hook may be running (even the one removed): it is only marked, and swept once none runs.
    for (Hook& hook : hooks_) {
        if (hook.id == id) {
            hook.id = 0;
        }
    }
}

int Engine::AddBetweenFramesHook(std::function<double()> hook)
{
    const int id = nextHookId_++;
    betweenFramesHooks_.push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveBetweenFramesHook(int id)
{
    std::erase_if(betweenFramesHooks_, [id](const BetweenFramesHook& h) { return h.id == id; });
}

double Engine::RunBetweenFrames()
{
    // With no hooks the wait stays infinite; otherwise the shortest wait wins, and a negative one
    // counts as 0.
    double wait = std::numeric_limits<double>::infinity();
    for (const auto& hook : betweenFramesHooks_) {
        wait = std::min(wait, std::max(0.0, hook.run()));
    }
    return wait;
}

void Engine::RunHooks(FramePhase phase)
{
    // Hooks added meanwhile wait for the next pass; none is copied, so an idle frame allocates nothing.
    ++runningHooks_;
    const std::size_t count = hooks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (hooks_[i].id != 0 && hooks_[i].phase == phase) {
            hooks_[i].run();
        }
    }
    // Hooks can start a nested pass, so only the outermost one sweeps; erasing earlier would shift
    // the indices an outer loop still uses.
    if (--runningHooks_ == 0) {
        std::erase_if(hooks_, [](const Hook& h) { return h.id == 0; });
    }
}

void Engine::RunStarts()
{
    // Components enabled by a Start step start in this same pass, before their first Update.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* component = pendingStarts_[i].Get();
        if (component && component->lifecycle_.IsEnabled() && !component->lifecycle_.Started()) {
            // Marked before Start runs, so a component queued twice, by being disabled and enabled
            // again before its start, still starts once.
            component->lifecycle_.MarkStarted();
            component->Start();
        }
    }
    // Disabled components may be dropped here because enabling them again queues them again.
    std::erase_if(pendingStarts_,
                  [](const Ref<Component>& c) { return !c || c->lifecycle_.Started() || !c->lifecycle_.IsEnabled(); });
}

void Engine::RunUpdates(bool late)
{
    ++iterating_;
    // Components enabled during this pass wait for the next frame.
    const std::size_t count = updates_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = updates_[i];
        // A component enabled during Update is already in the list when the late pass counts it;
        // this check holds it back until Start has run.
        if (component && component->lifecycle_.Started()) {
            if (late) {
                component->LateUpdate();
            } else {
                component->Update();
            }
        }
    }
    --iterating_;
    CompactUpdates();
}

void Engine::CompactUpdates()
{
    if (iterating_ > 0 || !updatesDirty_) {
        return;
    }
    // Nulls go first, since the loop below dereferences each entry. For A, null, B the slot of B
    // changes from 2 to 1.
    std::erase(updates_, nullptr);
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        updates_[i]->updateSlot_ = i;
    }
    updatesDirty_ = false;
}

void Engine::RemoveFromUpdates(Component& component)
{
    if (component.updateSlot_ != NoSlot) {
        updates_[component.updateSlot_] = nullptr;
        component.updateSlot_ = NoSlot;
        updatesDirty_ = true;
    }
}

// ------------------------------------------------------------------------------------------ lifecycle

bool Engine::MoveComponent(Component& component, ComponentStage next)
{
    // The stage moves before the step runs, so a step that changes the tree sees where it stands.
    const auto step = component.lifecycle_.MoveTo(next);
    if (!step) {
        return false;
    }
    switch (*step) {
    case ComponentStep::None: break;
    case ComponentStep::Awake: component.Awake(); break;
    case ComponentStep::OnEnable:
        // Listed before OnEnable runs, so that a component disabling itself there already has a
        // slot to clear.
        component.updateSlot_ = updates_.size();
        updates_.push_back(&component);
        if (!component.lifecycle_.Started()) {
            pendingStarts_.emplace_back(&component);
        }
        component.OnEnable();
        break;
    case ComponentStep::OnDisable:
        RemoveFromUpdates(component);
        component.OnDisable();
        break;
    case ComponentStep::OnDestroy: component.OnDestroy(); break;
    }
    return true;
}

void Engine::DestroyComponent(Component& component)
{
    // Disabling first runs OnDisable and clears the slot in updates_, which would otherwise keep
    // pointing at the destroyed component.
    if (component.lifecycle_.IsEnabled()) {
        MoveComponent(component, ComponentStage::Disabled);
    }
    MoveComponent(component, ComponentStage::Destroying);
    MoveComponent(component, ComponentStage::Destroyed);
}

void Engine::RefreshComponent(Component& component)
{
    GameObject* object = component.gameObject_;
    if (component.lifecycle_.IsDestroyed() || !object || !object->scene_ || !object->scene_->live_) {
        return;
    }
    const bool active = object->ActiveInHierarchy() && !object->destroyPending_;
    if (active && component.lifecycle_.Stage() == ComponentStage::Created) {
        MoveComponent(component, ComponentStage::Awake);
        // Awake may have destroyed the component or deactivated its object, which makes the active
        // value computed above stale.
        if (component.lifecycle_.IsDestroyed() || !component.gameObject_->ActiveInHierarchy()) {
            return;
        }
    }
    const bool shouldBeEnabled = active && component.enabled_ && !component.lifecycle_.DestroyRequested();
    if (shouldBeEnabled != component.lifecycle_.IsEnabled()) {
        MoveComponent(component, shouldBeEnabled ? ComponentStage::Enabled : ComponentStage::Disabled);
    }
    // Tasks stop when the object is inactive or being destroyed; clearing only the component's own
    // enabled_ leaves them running.
    if (!active) {
        tasks_.StopAll(component);
    }
}

void Engine::Activate(GameObject& root)
{
    // Under an inactive ancestor nothing changes yet; the components wake when that ancestor is
    // activated.
    if (root.ActiveInHierarchy()) {
        RefreshTree(root);
    }
}

void Engine::DeactivateTree(GameObject& root) { RefreshTree(root); }

void Engine::RefreshTree(GameObject& root)
{
    // Snapshots: steps that add components or children handle those themselves, and Refs skip what
    // a step destroyed. They share two stacks, read by index since nested refreshes grow them, so a
    // refresh (a pooled label taken or put back) allocates nothing once the stacks have grown.
    const std::size_t firstComponent = refreshComponents_.size();
    for (auto& c : root.components_) {
        refreshComponents_.emplace_back(c.get());
    }
    const std::size_t endComponent = refreshComponents_.size();
    for (std::size_t i = firstComponent; i < endComponent; ++i) {
        if (Component* c = refreshComponents_[i].Get()) {
            RefreshComponent(*c);
        }
    }
    // Each refresh cuts the stack back to where it began. If the outer one holds entries 0 to 2, a
    // nested one works from 3 and leaves those three intact.
    refreshComponents_.resize(firstComponent);

    const std::size_t firstChild = refreshChildren_.size();
    for (auto& child : root.children_) {
        refreshChildren_.emplace_back(child.get());
    }
    const std::size_t endChild = refreshChildren_.size();
    for (std::size_t i = firstChild; i < endChild; ++i) {
        if (GameObject* child = refreshChildren_[i].Get()) {
            RefreshTree(*child);
        }
    }
    refreshChildren_.resize(firstChild);
}

} // namespace Platform
