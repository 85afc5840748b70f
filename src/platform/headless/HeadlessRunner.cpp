#include "platform/headless/HeadlessRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"

#include <cmath>
#include <filesystem>

namespace Platform {

HeadlessRunner::HeadlessRunner(Engine& engine, int screenHeight) : engine_(engine), screenHeight_(screenHeight)
{
    // A headless run plays a touch screen, so that the app takes the touch-screen input source and
    // scripts may use fingers 1 and up besides the mouse's touch 0. Devices that a test installed are
    // left as they are.
    if (auto* desktop = dynamic_cast<DesktopDeviceServices*>(&Device::Services())) {
        desktop->SetTouchSupported(true);
    }
}

void HeadlessRunner::RunFrames(long long count)
{
    for (long long i = 0; i < count && !Device::Services().QuitRequested(); ++i) {
        engine_.RunFrames(1);
    }
}

bool HeadlessRunner::Run(const Script& script)
{
    const double fps = engine_.FixedFrameRate() > 0 ? engine_.FixedFrameRate() : 60.0;
    auto& input = Input::Get();
    for (const auto& command : script.Commands()) {
        if (Device::Services().QuitRequested()) {
            Log::Info("The app quit; the script stops before line " + std::to_string(command.line));
            return true;
        }
        // Scripts use screenshot coordinates (top-left origin); the engine's screen runs bottom-up.
        const Vector2 screen{command.x, static_cast<float>(screenHeight_) - command.y};
        switch (command.kind) {
        case ScriptCommand::Kind::Wait: RunFrames(std::llround(command.seconds * fps)); break;
        case ScriptCommand::Kind::Frames: RunFrames(command.frames); break;
        case ScriptCommand::Kind::Down: input.InjectTouch(command.touchId, TouchPhase::Began, screen); break;
        case ScriptCommand::Kind::Move: input.InjectTouch(command.touchId, TouchPhase::Moved, screen); break;
        case ScriptCommand::Kind::Up: input.InjectTouch(command.touchId, TouchPhase::Ended, screen); break;
        case ScriptCommand::Kind::Wheel:
            // A roll toward the user is a negative step, as the window's wheel reports it.
            input.InjectWheel(screen, {0, -static_cast<float>(command.steps)});
            break;
        case ScriptCommand::Kind::Key: {
            // The parser checked the name.
            const KeyEvent chord = KeyChordFromName(command.text).value_or(KeyEvent{});
            // A tap is a press and release within one frame, as a quick tap of the back key.
            if (command.keyAction != ScriptCommand::KeyAction::Up) {
                input.InjectKey(chord.key, true, chord.modifiers);
            }
            if (command.keyAction != ScriptCommand::KeyAction::Down) {
                input.InjectKey(chord.key, false, chord.modifiers);
            }
            break;
        }
        case ScriptCommand::Kind::Hover: input.InjectHover(screen); break;
        case ScriptCommand::Kind::Resize:
            Screen::Get().SetSize(command.width, command.height);
            screenHeight_ = command.height;
            break;
        case ScriptCommand::Kind::Screenshot: {
            if (!screenshot_) {
                Log::Error("Screenshot not taken: no renderer in this run (line " + std::to_string(command.line) + ")");
                return false;
            }
            const std::filesystem::path dir =
                screenshotDir_.empty() ? std::filesystem::current_path() : std::filesystem::path(screenshotDir_);
            std::error_code ignored;
            std::filesystem::create_directories(dir, ignored);
            const std::string path = (dir / (command.text + ".png")).string();
            if (!screenshot_(path)) {
                Log::Error("Screenshot not saved: " + path);
                return false;
            }
            Log::Info("Screenshot saved: " + path);
            break;
        }
        }
    }
    return true;
}

} // namespace Platform
