#pragma once

#include "platform/core/ComponentLifecycle.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

#include <cstddef>

namespace Platform {

class Engine;
class GameObject;

/// A behaviour attached to a GameObject. The engine calls the steps below; only the engine calls them,
/// and its bookkeeping never depends on an override calling the base.
///
/// Order: Awake when the object is first active in a live scene; OnEnable each time the component
/// becomes active and enabled; Start once, before its first Update; Update and LateUpdate every frame
/// while active and enabled; OnDisable when it stops being; OnDestroy when it is destroyed (only if it
/// woke). The stage lives in `ComponentLifecycle`, which says which of these steps each move runs.
class Component : public Object {
public:
    ~Component() override = default;

    GameObject& GetGameObject() const { return *gameObject_; }
    GameObject* gameObject() const { return gameObject_; }

    bool Enabled() const { return enabled_; }
    /// Enables or disables this component alone; its object's active flag is unchanged.
    void SetEnabled(bool enabled);
    /// True while OnEnable has run and OnDisable has not.
    bool IsActiveAndEnabled() const { return lifecycle_.IsEnabled(); }
    ComponentStage Stage() const { return lifecycle_.Stage(); }

    /// Starts a timed task owned by this component: runs its first step now, up to its first wait.
    TaskHandle StartTask(Task task);
    /// Ends a task where it stands; none of its remaining steps run.
    void StopTask(TaskHandle handle);
    void StopAllTasks();
    bool IsTaskRunning(TaskHandle handle) const;

protected:
    Component() = default;

    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void Update() { }
    virtual void LateUpdate() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }

private:
    friend class Engine;
    friend class GameObject;
    friend class TaskScheduler;

    GameObject* gameObject_ = nullptr;
    // The owner's switch for this component alone; the lifecycle says whether it is enabled now.
    bool enabled_ = true;
    ComponentLifecycle lifecycle_;
    std::size_t updateSlot_ = static_cast<std::size_t>(-1);
    int runningTasks_ = 0;
};

} // namespace Platform
