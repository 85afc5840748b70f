#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Platform {

/// One line of a headless script.
struct ScriptCommand {
    enum class Kind { Wait, Frames, Down, Move, Up, Key, Screenshot, Resize, Wheel, Hover };
    /// A key command taps (down and up within one frame), holds down or lets go.
    enum class KeyAction { Tap, Down, Up };
    Kind kind = Kind::Frames;
    double seconds = 0;
    int frames = 0;
    int touchId = 0;
    int steps = 0; // wheel: notches toward the user (down) when positive
    int width = 0; // resize
    int height = 0;
    float x = 0;
    float y = 0;
    std::string text; // key chord ("ctrl+q") or screenshot name
    KeyAction keyAction = KeyAction::Tap;
    int line = 0;
};

/// A parsed script: `wait SECONDS`, `frames N`, `down ID X Y`, `move ID X Y`, `up ID X Y` (screen pixels,
/// top-left origin, as in a screenshot), `key NAME [down|up]` (a key with any modifiers, "ctrl+q", tapped
/// or held down or let go), `hover X Y` (the mouse rests there with no button held), `screenshot NAME`, `resize W H` (the screen turns or
/// the window is resized), `wheel X Y STEPS` (the mouse wheel rolled over X Y: STEPS notches down, toward
/// the user, or up when negative), `# comment`.
class Script {
public:
    /// The longest `wait`: a script is a test or a demonstration, and a longer wait is a typing error.
    static constexpr double MaxWaitSeconds = 24.0 * 60.0 * 60.0;

    /// The most `frames` at a clock of `framesPerSecond`: as long as the longest wait.
    static int MaxFrames(double framesPerSecond);

    /// Parses the text for a clock of `framesPerSecond`; on the first bad line returns nullopt and
    /// describes it in `error`, the line quoted with its unprintable bytes escaped.
    static std::optional<Script> Parse(const std::string& text, std::string& error, double framesPerSecond = 60);
    const std::vector<ScriptCommand>& Commands() const { return commands_; }

private:
    std::vector<ScriptCommand> commands_;
};

} // namespace Platform
