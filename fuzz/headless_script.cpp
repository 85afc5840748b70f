// The headless script reader: a script it takes holds only commands the runner can carry out in
// bounded time, and their lines follow the text.
#include "FuzzSupport.h"

#include "platform/core/Utf8Text.h"

#include "platform/core/Screen.h"
#include "platform/headless/Script.h"

#include <cmath>

using Platform::Script;
using Platform::ScriptCommand;

// Parses the input as a script and checks one of two outcomes: a refusal must carry a well-formed
// error message, and an accepted script must hold only commands within their limits. A failed
// check aborts the process, so reaching either return means that every property tested held.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(FuzzSupport::Text(data, size));
    std::string error;
    const auto script = Script::Parse(text, error);
    if (!script) {
        FuzzSupport::Check(error.starts_with("line "), "a refusal names its line", error);
        bool printable = Platform::Utf8Text::IsValid(error);
        for (const char c : error) {
            // The cast matters where char is signed: a byte such as 0xC3 would be negative and
            // count as below 0x20. Bytes from 0x80 up pass here because the UTF-8 check above has
            // already judged them.
            printable = printable && static_cast<unsigned char>(c) >= 0x20 && c != 0x7F;
        }
        FuzzSupport::Check(printable, "a refusal quotes its line escaped, never as raw bytes", error);
        return 0;
    }
    FuzzSupport::Check(error.empty(), "a script that is taken has no error", error);
    int previousLine = 0;
    for (const ScriptCommand& command : script->Commands()) {
        FuzzSupport::Check(command.line > previousLine, "commands keep the order of their lines");
        previousLine = command.line;
        // There is no default case, so a kind added later gets only the line-order check until it
        // has a case here.
        switch (command.kind) {
        case ScriptCommand::Kind::Wait:
            FuzzSupport::Check(std::isfinite(command.seconds) && command.seconds >= 0 &&
                                   command.seconds <= Script::MaxWaitSeconds,
                               "a wait lasts from 0 s to a day", std::to_string(command.seconds));
            break;
        case ScriptCommand::Kind::Frames:
            FuzzSupport::Check(command.frames >= 0 && command.frames <= Script::MaxFrames(60),
                               "a frame count runs from 0 to a day's frames");
            break;
        case ScriptCommand::Kind::Resize:
            FuzzSupport::Check(command.width > 0 && command.height > 0 && command.width <= Platform::Screen::MaxSide &&
                                   command.height <= Platform::Screen::MaxSide,
                               "a resize stays within the largest screen");
            break;
        case ScriptCommand::Kind::Screenshot:
            // Dots inside a longer name are fine: "a..b" passes, ".." does not.
            FuzzSupport::Check(!command.text.empty() && command.text.find('/') == std::string::npos &&
                                   command.text != "." && command.text != "..",
                               "a screenshot name stays in its folder", command.text);
            break;
        case ScriptCommand::Kind::Key: FuzzSupport::Check(command.text == "escape", "the only key is escape"); break;
        case ScriptCommand::Kind::Wheel:
            // Negative steps are accepted down to -1000; only zero is refused within that range.
            FuzzSupport::Check(command.steps != 0 && std::abs(command.steps) <= 1000,
                               "a wheel turns 1 to 1000 notches");
            break;
        case ScriptCommand::Kind::Hover:
            // Negative or off-screen points pass.
            FuzzSupport::Check(std::isfinite(command.x) && std::isfinite(command.y), "a hover is at a finite point");
            break;
        case ScriptCommand::Kind::Down:
        case ScriptCommand::Kind::Move:
        // Only the id is checked, so an Up without an earlier Down passes.
        case ScriptCommand::Kind::Up: FuzzSupport::Check(command.touchId >= 0, "a touch id is not negative"); break;
        }
    }
    return 0;
}
