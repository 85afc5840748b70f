#include "content/scenes/DemoBanner.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/device/DemoAdvertisingService.h"
#include "platform/device/Device.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

#include <memory>
#include <vector>

namespace Quorvel::Content {

namespace {

// A banner is 50 density-independent pixels high, as phone banners are.
constexpr float BannerHeightDp = 50;
constexpr float BaseDpi = 160;

const Platform::DemoAdvertisingService* DemoService()
{
    // The cast gives null when another kind of advertising service is installed, and LateUpdate
    // then leaves the strip alone.
    return dynamic_cast<const Platform::DemoAdvertisingService*>(&Platform::Device::Ads());
}

} // namespace

void DemoBanner::LateUpdate()
{
    const auto* ads = DemoService();
    auto* image = strip.Get();
    auto* text = label.Get();
    if (!ads || !image || !text) {
        return;
    }
    const bool shown = ads->IsBannerShown();
    image->SetEnabled(shown);
    text->SetEnabled(shown);
    if (!shown) {
        return;
    }
    // Size and place are worked out anew on each update, so a change of screen size is followed.
    // With a height of 150 on a 1920 pixel high screen, the centre is at y 75 for the bottom edge
    // and 1845 for the other.
    const auto& screen = Platform::Screen::Get();
    const float height = ads->BannerHeightPixels();
    const float y = ads->Edge() == Platform::DemoAdvertisingService::BannerEdge::Bottom
        ? height * 0.5f
        : static_cast<float>(screen.Height()) - height * 0.5f;
    image->size = {static_cast<float>(screen.Width()), height};
    image->GetGameObject().SetLocalPosition({screen.Width() * 0.5f, y, 0});
    text->fontSize = height * 0.4f;
    text->GetGameObject().SetLocalPosition({screen.Width() * 0.5f, y, 0});
}

void InstallDemoAdvertising(Platform::Engine& engine)
{
    // At 480 dpi this gives 50 * 480 / 160 = 150 pixels. It is computed once, at installation.
    const float heightPixels = BannerHeightDp * Platform::Screen::Get().Dpi() / BaseDpi;
    Platform::Device::Get().SetAds(std::make_unique<Platform::DemoAdvertisingService>(
        heightPixels,
        [](float pixels) {
            // The camera is looked up at each call because every scene brings its own; without one
            // the banner takes up no scene units.
            const auto* camera = Platform::Camera::Main();
            return camera ? pixels * camera->UnitsPerPixel() : 0.0f;
        },
        Platform::DemoAdvertisingService::BannerEdge::Bottom));

    auto& root = engine.CreateObject("DemoBanner");
    engine.DontDestroyOnLoad(root);
    auto& banner = root.AddComponent<DemoBanner>();

    auto& strip = root.CreateChild("Strip").AddComponent<Platform::UIImage>();
    // One RGBA pixel is enough, since LateUpdate stretches the image to the strip's size.
    const std::vector<std::uint8_t> grey{58, 58, 64, 235};
    strip.sprite = Platform::Sprite::Create(Platform::Texture::FromPixels(1, 1, grey, "DemoBannerStrip"));
    strip.sortingOrder = 1000;
    // Hidden until LateUpdate finds the banner shown.
    strip.SetEnabled(false);

    auto& label = root.CreateChild("Label").AddComponent<Platform::UIText>();
    label.text = "Advertisement";
    label.color = {0.85f, 0.85f, 0.85f, 1};
    label.sortingOrder = 1001;
    label.SetEnabled(false);

    banner.strip = &strip;
    banner.label = &label;
}

} // namespace Quorvel::Content
