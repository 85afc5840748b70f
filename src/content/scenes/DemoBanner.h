#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/UIImage.h"
#include "platform/render/UIText.h"

namespace Platform {
class Engine;
class DemoAdvertisingService;
} // namespace Platform

namespace Quorvel::Content {

/// Paints the strip the demo advertising service reserves, while its banner is shown, so the room the
/// layouts leave for a banner can be seen.
class DemoBanner : public Platform::Component {
public:
    Platform::Ref<Platform::UIImage> strip;
    Platform::Ref<Platform::UIText> label;

protected:
    void LateUpdate() override;
};

/// Installs the demo advertising service (a strip of 50 density-independent pixels at the bottom) and
/// the object that paints it, kept across scene changes.
void InstallDemoAdvertising(Platform::Engine& engine);

} // namespace Quorvel::Content
