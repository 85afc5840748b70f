#pragma once

#include "platform/core/Engine.h"
#include "platform/device/AdvertisingService.h"
#include "platform/device/DesktopDeviceServices.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/NoAdvertisingService.h"

#include <memory>

namespace Platform {

/// The device services and the advertising service of the running engine. By default a desktop device
/// and no advertising; backends and tests install their own.
class Device : public Service {
public:
    static Device& Get() { return Engine::Get().GetService<Device>(); }

    static DeviceServices& Services() { return *Get().services_; }
    static AdvertisingService& Ads() { return *Get().ads_; }

    void SetServices(std::unique_ptr<DeviceServices> services) { services_ = std::move(services); }
    void SetAds(std::unique_ptr<AdvertisingService> ads) { ads_ = std::move(ads); }

private:
    std::unique_ptr<DeviceServices> services_ = std::make_unique<DesktopDeviceServices>();
    std::unique_ptr<AdvertisingService> ads_ = std::make_unique<NoAdvertisingService>();
};

} // namespace Platform
