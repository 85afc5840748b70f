/*
 * Stands in for the device in tests through plain public fields: a test sets the answers
 * beforehand and reads the records afterwards. Setters write the same fields that the getters
 * return, so the app reads back what it last set, while counters and lists keep the history.
 */
#pragma once

#include "platform/device/DeviceServices.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Testing {

/// A device whose answers the test sets and which records what the app asked of it.
class FakeDeviceServices final : public Platform::DeviceServices {
public:
    bool TouchSupported() const override { return touchSupported; }
    int SystemMemorySize() const override { return systemMemoryMb; }
    Platform::DeviceOrientation Orientation() const override { return orientation; }
    bool AutoRotation() const override { return autoRotation; }
    void SetAutoRotation(bool enabled) override
    {
        // Counts calls, not changes: setting the value it already has still adds one.
        autoRotation = enabled;
        ++autoRotationSetCount;
    }
    int GlobalTextureLimit() const override { return textureLimit; }
    void SetGlobalTextureLimit(int limit) override
    {
        textureLimit = limit;
        // Keeps each limit in call order, since textureLimit shows just the last one.
        textureLimitsSet.push_back(limit);
    }
    bool CanVibrate() const override { return canVibrate; }
    void Vibrate() override { ++vibrationCount; }
    void OpenURL(std::string_view url) override
    {
        // Copies the text, because a string_view may not outlive the call.
        openedUrls.emplace_back(url);
        // Decided when the link is opened; changing linksFail later doesn't affect links already
        // recorded.
        if (linksFail) {
            failedUrls.emplace_back(url);
        }
    }
    // Hands over the list and leaves an empty one, so a failure is reported once.
    std::vector<std::string> TakeFailedLinks() override { return std::exchange(failedUrls, {}); }
    bool FullScreen() const override { return fullScreen; }
    void SetFullScreen(bool value) override { fullScreen = value; }
    // Just counts, so the test process runs on; QuitRequested stays true from the first call.
    void Quit() override { ++quitCount; }
    bool QuitRequested() const override { return quitCount > 0; }

    // Answers, set by the test.
    bool touchSupported = true;
    int systemMemoryMb = 2048;
    Platform::DeviceOrientation orientation = Platform::DeviceOrientation::Portrait;
    bool canVibrate = true;
    /// Every link opened fails, reported at the next TakeFailedLinks.
    bool linksFail = false;

    // What the app did.
    bool autoRotation = false;
    int autoRotationSetCount = 0;
    int textureLimit = 0;
    std::vector<int> textureLimitsSet;
    int vibrationCount = 0;
    std::vector<std::string> openedUrls;
    std::vector<std::string> failedUrls;
    int quitCount = 0;
    bool fullScreen = false;
};

} // namespace Testing
