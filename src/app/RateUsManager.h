#pragma once

#include "platform/core/Engine.h"

#include <cstdint>
#include <string_view>

namespace Quorvel::Guitar {

/// Decides, once per run, whether to ask the user to rate the app, and records the answer.
class RateUsManager {
public:
    /// The user's answer, stored in the setting RateUSPopUpStates.
    enum class PopUpStates : std::int32_t {
        NotShowed = 0,
        DontShowAgain = 1,
        ShowAgain = 2,
        RateDone = 3,
    };

    static constexpr std::string_view PREFAB_PATH = "RateUsPopUp";
    /// Shows the rating pop-up on the 2nd start and every 5th, at most once a run, until the user has
    /// refused for good or gone to rate; true when it was shown. Never without a store address
    /// (OutgoingLinks), since there would be nowhere to rate.
    static bool CheckShowPopUp();
    /// Records the answer; RateDone also opens the store page.
    static void Click(PopUpStates clickState);

    /// The stored state read at the check.
    static PopUpStates CurrentState() { return State().currentState; }
    static bool IsChecked() { return State().isChecked; }

private:
    // Class-wide state, one per engine run.
    struct ClassState : Platform::Service {
        PopUpStates currentState = PopUpStates::NotShowed;
        bool isChecked = false;
    };
    static ClassState& State() { return Platform::Engine::Get().GetService<ClassState>(); }
};

} // namespace Quorvel::Guitar
