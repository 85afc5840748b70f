#pragma once

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"
#include "solo/SoloModeFixture.h"

#include <string>

namespace TestSupport {

/// The solo mode, whose scene carries the four step buttons; taps go to a button's centre through the
/// camera.
class StepButtonsFixture : public SoloModeFixture {
protected:
    static Platform::GameObject& Button(const std::string& name)
    {
        return *Platform::Engine::Get().FindObject("SoloModeStepButtons")->Find(name);
    }
    static Platform::Bounds ButtonBounds(const std::string& name)
    {
        return Button(name).GetComponent<Platform::SpriteRenderer>()->WorldBounds();
    }
    static Vector2 ButtonCentre(const std::string& name) { return Button(name).Position().XY(); }
    static void Press(const std::string& name) { Touch(1, Phase::Began, ButtonCentre(name)); }
    static void Lift(const std::string& name) { Touch(1, Phase::Ended, ButtonCentre(name)); }
};

} // namespace TestSupport
