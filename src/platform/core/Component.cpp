#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Platform {

void Component::SetEnabled(bool enabled)
{
    if (enabled_ == enabled) {
        return;
    }
    enabled_ = enabled;
    if (gameObject_ && gameObject_->GetScene() && gameObject_->GetScene()->IsLive()) {
        Engine::Get().RefreshComponent(*this);
    }
}

TaskHandle Component::StartTask(Task task)
{
    // Deactivation ends tasks, so a task started on an inactive object would outlive that rule; one
    // started on something being destroyed would outlive its owner.
    if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
        Log::Warning("Task not started: its object is inactive");
        return {};
    }
    if (lifecycle_.DestroyRequested() || lifecycle_.IsDestroyed() || gameObject_->IsBeingDestroyed() ||
        !gameObject_->GetScene() || !gameObject_->GetScene()->IsLive()) {
        Log::Warning("Task not started: its object is not in a live scene or is being destroyed");
        return {};
    }
    return Engine::Get().Tasks().Start(*this, std::move(task));
}

void Component::StopTask(TaskHandle handle) { Engine::Get().Tasks().Stop(handle); }

void Component::StopAllTasks() { Engine::Get().Tasks().StopAll(*this); }

bool Component::IsTaskRunning(TaskHandle handle) const { return Engine::Get().Tasks().IsRunning(handle); }

} // namespace Platform
