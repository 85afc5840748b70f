#include "app/OrientationListener.h"

#include "platform/core/Screen.h"
#include "platform/device/Device.h"

namespace Quorvel::Utils {

void OrientationListener::Awake()
{
    Platform::Device::Services().SetAutoRotation(true);
    checkOrientation = StartTask(CheckOrientation());
}

void OrientationListener::CheckOrientationManual() { CheckSize(); }

Platform::Task OrientationListener::CheckOrientation()
{
    co_await Platform::NextFrame{};
    for (;;) {
        CheckSize();
        // A size change arrives as an event, which runs a frame: no need to ask for frames to watch it.
        co_await Platform::AnyFrame{};
    }
}

void OrientationListener::CheckSize()
{
    const auto& screen = Platform::Screen::Get();
    const auto width = static_cast<float>(screen.Width());
    const auto height = static_cast<float>(screen.Height());
    // The remembered size starts at 0 by 0, so the first check of a real screen counts as a
    // change.
    if (Screen_width == width && Screen_height == height) {
        return;
    }
    Screen_width = width;
    Screen_height = height;
    // A change seen with nobody listening stays recorded, so a later subscriber hears only later changes.
    if (OrientationChange.HasSubscribers()) {
        // Going from 1920 by 1080 to 1280 by 720 announces LANDSCAPE again.
        OrientationChange.Invoke(width > height ? Orientation::LANDSCAPE : Orientation::PORTRAIT);
    }
}

} // namespace Quorvel::Utils
