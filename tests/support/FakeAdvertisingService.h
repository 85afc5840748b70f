#pragma once

#include "platform/device/AdvertisingService.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

/// An advertising service that records every call in order and calls back only when the test says so
/// (or at once, with answerAtOnce).
class FakeAdvertisingService final : public Platform::AdvertisingService {
public:
    struct InitArguments {
        float maxWaitSeconds = 0;
        bool showFullScreenAfterInit = false;
        float minSecondsBetweenFullScreenAds = 0;
        bool designedForFamilies = false;
    };

    void InitializeBehindSplash(Callback onInitialized, float maxWaitSeconds, bool showFullScreenAfterInit,
                                float minSecondsBetweenFullScreenAds, bool designedForFamilies) override
    {
        calls.push_back("InitializeBehindSplash");
        initArguments =
            InitArguments{maxWaitSeconds, showFullScreenAfterInit, minSecondsBetweenFullScreenAds, designedForFamilies};
        pendingInit_ = std::move(onInitialized);
        if (answerAtOnce) {
            FireInit();
        }
    }

    void HideBanner() override
    {
        calls.push_back("HideBanner");
        bannerShown = false;
    }

    void ShowBanner() override
    {
        calls.push_back("ShowBanner");
        bannerShown = true;
    }

    void TryShowFullScreenAd(Callback onClosed, bool force) override
    {
        calls.push_back(force ? "TryShowFullScreenAd(force)" : "TryShowFullScreenAd");
        pendingFullScreen_.push_back(std::move(onClosed));
        if (answerAtOnce) {
            FireFullScreen();
        }
    }

    bool CanShowBanner() const override { return canShowBanner; }
    float TotalBannerHeight() const override { return bannerHeight; }

    /// Runs the init callback the app gave; false when there is none pending (each runs once).
    bool FireInit()
    {
        if (!pendingInit_) {
            return false;
        }
        auto callback = std::exchange(pendingInit_, nullptr);
        callback();
        return true;
    }

    /// Runs the oldest pending full-screen callback; false when none is pending.
    bool FireFullScreen()
    {
        if (pendingFullScreen_.empty()) {
            return false;
        }
        auto callback = std::move(pendingFullScreen_.front());
        pendingFullScreen_.pop_front();
        if (callback) {
            callback();
        }
        return true;
    }

    bool InitPending() const { return static_cast<bool>(pendingInit_); }
    std::size_t FullScreenPending() const { return pendingFullScreen_.size(); }

    // Set by the test.
    bool answerAtOnce = false;
    bool canShowBanner = true;
    float bannerHeight = 0;

    // What the app did.
    std::vector<std::string> calls;
    std::optional<InitArguments> initArguments;
    bool bannerShown = false;

private:
    Callback pendingInit_;
    std::deque<Callback> pendingFullScreen_;
};

} // namespace Testing
