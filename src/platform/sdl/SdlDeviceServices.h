#pragma once

#include "platform/device/DeviceServices.h"
#include "platform/device/LinkOpener.h"

#include <string_view>

typedef struct _SDL_Haptic SDL_Haptic;
struct SDL_Window;

namespace Platform {

/// The device services of the SDL backend: touch support from SDL's touch devices, memory from SDL,
/// the display's orientation, links opened by the desktop's opener program (LinkOpener) on desktop Linux and
/// with SDL_OpenURL elsewhere, vibration as a short rumble of the first haptic device on a phone (a
/// desktop cannot vibrate: a game pad's rumble is not the device shaking). SDL's video must be started
/// while it is used.
class SdlDeviceServices : public DeviceServices {
public:
    /// Rumble strength (0..1) and length of one vibration.
    static constexpr float RumbleStrength = 0.6f;
    static constexpr unsigned RumbleMilliseconds = 50;

    /// `window` (may be null) is the one full screen applies to; it must outlive the services.
    explicit SdlDeviceServices(SDL_Window* window = nullptr);
    ~SdlDeviceServices() override;
    SdlDeviceServices(const SdlDeviceServices&) = delete;
    SdlDeviceServices& operator=(const SdlDeviceServices&) = delete;

    bool TouchSupported() const override;
    int SystemMemorySize() const override;
    DeviceOrientation Orientation() const override;
    bool AutoRotation() const override { return autoRotation_; }
    void SetAutoRotation(bool enabled) override { autoRotation_ = enabled; }
    int GlobalTextureLimit() const override { return textureLimit_; }
    void SetGlobalTextureLimit(int limit) override { textureLimit_ = limit; }
    bool CanVibrate() const override;
    void Vibrate() override;
    void OpenURL(std::string_view url) override;
    std::vector<std::string> TakeFailedLinks() override;
    bool LinksPending() const override { return linkOpener_.Pending(); }
    bool FullScreen() const override;
    /// Full screen on the window's display at the desktop's own resolution, so nothing changes mode.
    void SetFullScreen(bool fullScreen) override;
    void Quit() override { quitRequested_ = true; }
    bool QuitRequested() const override { return quitRequested_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Haptic* haptic_ = nullptr;
    bool hapticStarted_ = false;
    bool autoRotation_ = false;
    int textureLimit_ = 0;
    bool quitRequested_ = false;
    LinkOpener linkOpener_;
    std::vector<std::string> failedLinks_;
};

} // namespace Platform
