#pragma once

#include "platform/core/Component.h"

namespace Quorvel::Guitar::SplashScreen {

/// The first scene's controller: hands the start to the advertising service and, once that is done,
/// brings up the application manager and the last used play mode.
class SplashScreenController : public Platform::Component {
public:
    /// Longest wait for the advertising service's start-up, in seconds.
    static constexpr float AdsMaxWaitSeconds = 7;
    /// Smallest gap between two full-screen ads, in seconds.
    static constexpr float SecondsBetweenFullScreenAds = 60;

protected:
    void Start() override;

private:
    /// Runs once, when the advertising service's start-up is done.
    static void AfterSplash();
};

} // namespace Quorvel::Guitar::SplashScreen
