#pragma once

#include "app/AppFixture.h"
#include "platform/input/Input.h"

#include <string_view>

namespace TestSupport {

/// Chord mode on a 1280 x 720 screen, played with a mouse and keys; points are screenshot pixels
/// (top-left origin) as in the headless scripts.
class DesktopFixture : public AppFixture {
protected:
    DesktopFixture()
    {
        StartToPlayScene();
        Frames(2);
    }

    static Platform::Vector2 At(float x, float y) { return {x, 720 - y}; }
    static void Key(Platform::Key key, Platform::KeyModifiers modifiers = Platform::KeyModifiers::None)
    {
        Platform::Input::Get().InjectKey(key, true, modifiers);
        Platform::Input::Get().InjectKey(key, false, modifiers);
    }
    static void Hover(float x, float y) { Platform::Input::Get().InjectHover(At(x, y)); }
    void Tap(float x, float y)
    {
        Platform::Input::Get().InjectTouch(0, Platform::TouchPhase::Began, At(x, y));
        Frames(1);
        Platform::Input::Get().InjectTouch(0, Platform::TouchPhase::Ended, At(x, y));
        Frames(1);
    }

    // Where chord mode's parts are at 1280 x 720.
    static constexpr float StrummingX = 1230;
    static constexpr float FirstStrummingY = 275;
    static constexpr float SoloModeButtonX = 1030;
    static constexpr float SoloModeButtonY = 40;
    static constexpr float MenuButtonX = 1236;
    static constexpr float MenuButtonY = 40;
    // Plain wood right of the sound hole and below the strings, clear of the open menu.
    static constexpr float WoodX = 900;
    static constexpr float WoodY = 640;
};

} // namespace TestSupport
