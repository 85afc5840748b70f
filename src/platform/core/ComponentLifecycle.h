#pragma once

#include <optional>
#include <utility>

namespace Platform {

/// Where a component stands in its life. It only moves forward, except between Enabled and Disabled.
enum class ComponentStage {
    Created,    ///< attached; Awake has not run (its object was never active in a live scene)
    Awake,      ///< Awake has run; never enabled yet
    Enabled,    ///< OnEnable has run and OnDisable has not
    Disabled,   ///< was enabled, OnDisable has run
    Destroying, ///< its destruction step is running
    Destroyed,  ///< finished; the engine frees it
};

/// The step of the component that a move between stages runs.
enum class ComponentStep { None, Awake, OnEnable, OnDisable, OnDestroy };

/// A component's lifecycle: the stage, moved only by `MoveTo`, beside the two facts that are not stages
/// (whether Start has run, and whether destruction was asked for at the end of the frame).
class ComponentLifecycle {
public:
    ComponentStage Stage() const { return stage_; }
    /// Moves to `next` and returns the step that move runs; refuses (nullopt, stage unchanged) every move
    /// that would skip or repeat a step. OnDestroy runs only for a component that woke, and an enabled
    /// component is disabled before it may be destroyed.
    std::optional<ComponentStep> MoveTo(ComponentStage next);

    bool IsEnabled() const { return stage_ == ComponentStage::Enabled; }
    /// Destroying or Destroyed: no step but the remaining destruction ones may run.
    bool IsDestroyed() const { return stage_ >= ComponentStage::Destroying; }

    bool Started() const { return started_; }
    /// Records that Start ran: it runs once in a component's life.
    void MarkStarted() { started_ = true; }

    bool DestroyRequested() const { return destroyRequested_; }
    /// Asks for destruction at the end of the frame; false when it was asked for already.
    bool RequestDestroy() { return !std::exchange(destroyRequested_, true); }

private:
    ComponentStage stage_ = ComponentStage::Created;
    bool started_ = false;
    bool destroyRequested_ = false;
};

} // namespace Platform
