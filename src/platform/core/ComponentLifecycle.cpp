/*
 * Holds the table of allowed stage moves: the current stage and the requested one select the step
 * to run, and an empty result refuses the move.
 */
#include "platform/core/ComponentLifecycle.h"

namespace Platform {

std::optional<ComponentStep> ComponentLifecycle::MoveTo(ComponentStage next)
{
    using Stage = ComponentStage;
    using Step = ComponentStep;
    std::optional<Step> step;
    switch (stage_) {
    case Stage::Created:
        if (next == Stage::Awake) {
            step = Step::Awake;
        } else if (next == Stage::Destroying) {
            step = Step::None; // it never woke, so it has nothing to undo
        }
        break;
    case Stage::Awake:
    case Stage::Disabled:
        if (next == Stage::Enabled) {
            step = Step::OnEnable;
        } else if (next == Stage::Destroying) {
            step = Step::OnDestroy;
        }
        break;
    case Stage::Enabled:
        // Destroying is refused from here, so OnDisable comes before OnDestroy.
        if (next == Stage::Disabled) {
            step = Step::OnDisable;
        }
        break;
    case Stage::Destroying:
        if (next == Stage::Destroyed) {
            step = Step::None;
        }
        break;
    case Stage::Destroyed: break;
    }
    // Step::None still counts as a value, so Created to Destroying changes the stage without
    // running a step.
    if (step) {
        stage_ = next;
    }
    return step;
}

} // namespace Platform
