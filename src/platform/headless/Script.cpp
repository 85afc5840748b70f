/*
 * Turns the text of a headless script into a list of commands, or into one error message. Parse
 * takes the text line by line, cuts off what follows a '#', chooses a branch by the first word and
 * reads that verb's arguments into a fresh ScriptCommand. Malformed or out-of-range arguments
 * clear a flag that is tested once after the branches, while over-long waits and unknown verbs
 * return at once with their own message. The result is all or nothing: one bad line discards the
 * commands read before it.
 */
#include "platform/headless/Script.h"

#include "platform/core/Screen.h"
#include "platform/core/Utf8Text.h"
#include "platform/input/Key.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace Platform {

namespace {

// Only letters, digits, '-', '_' and '.' pass, so a path separator cannot; "." and ".." would pass
// that test and are refused by name.
bool IsSafeName(const std::string& name)
{
    // A screenshot name becomes a file name: keep it inside the screenshot folder.
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    for (char c : name) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) {
            return false;
        }
    }
    return true;
}

} // namespace

int Script::MaxFrames(double framesPerSecond)
{
    // The clamp bounds the product before the cast: at most 86400 * 1000 = 86,400,000, which fits
    // an int. At 60 frames per second the limit is 5,184,000.
    return static_cast<int>(std::floor(MaxWaitSeconds * std::clamp(framesPerSecond, 1.0, 1000.0)));
}

std::optional<Script> Script::Parse(const std::string& text, std::string& error, double framesPerSecond)
{
    Script script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        ++number;
        const auto hash = raw.find('#');
        std::istringstream words(hash == std::string::npos ? raw : raw.substr(0, hash));
        std::string verb;
        // Blank and comment-only lines give no command but have already been counted, so reported
        // numbers match the text.
        if (!(words >> verb)) {
            continue;
        }
        ScriptCommand command;
        command.line = number;
        bool ok = true;
        if (verb == "wait") {
            command.kind = ScriptCommand::Kind::Wait;
            ok = static_cast<bool>(words >> command.seconds) && command.seconds >= 0 && std::isfinite(command.seconds);
            if (ok && command.seconds > MaxWaitSeconds) {
                error = "line " + std::to_string(number) + ": '" + Utf8Text::Escaped(raw) +
                    "' waits longer than a day (" + std::to_string(static_cast<int>(MaxWaitSeconds)) + " s)";
                return std::nullopt;
            }
        } else if (verb == "frames") {
            command.kind = ScriptCommand::Kind::Frames;
            ok = static_cast<bool>(words >> command.frames) && command.frames >= 0;
            // Tested only when the number was read, so a malformed count gets the general message
            // below.
            if (ok && command.frames > MaxFrames(framesPerSecond)) {
                error = "line " + std::to_string(number) + ": '" + Utf8Text::Escaped(raw) +
                    "' runs longer than a day (" + std::to_string(MaxFrames(framesPerSecond)) + " frames at " +
                    std::to_string(static_cast<int>(framesPerSecond)) + " fps)";
                return std::nullopt;
            }
        } else if (verb == "down" || verb == "move" || verb == "up") {
            command.kind = verb == "down" ? ScriptCommand::Kind::Down
                : verb == "move"          ? ScriptCommand::Kind::Move
                                          : ScriptCommand::Kind::Up;
            ok = static_cast<bool>(words >> command.touchId >> command.x >> command.y) && command.touchId >= 0;
        } else if (verb == "wheel") {
            command.kind = ScriptCommand::Kind::Wheel;
            ok = static_cast<bool>(words >> command.x >> command.y >> command.steps) && command.steps != 0 &&
                std::abs(command.steps) <= 1000;
        } else if (verb == "key") {
            command.kind = ScriptCommand::Kind::Key;
            // The chord is only checked here; the command keeps its text, not the parsed key.
            ok = static_cast<bool>(words >> command.text) && KeyChordFromName(command.text).has_value();
            std::string action;
            // With no second word the action stays Tap. A word other than "down" or "up" sets Up
            // too, but the cleared flag rejects the line.
            if (ok && words >> action) {
                ok = action == "down" || action == "up";
                command.keyAction = action == "down" ? ScriptCommand::KeyAction::Down : ScriptCommand::KeyAction::Up;
            }
        } else if (verb == "hover") {
            command.kind = ScriptCommand::Kind::Hover;
            ok = static_cast<bool>(words >> command.x >> command.y);
        } else if (verb == "resize") {
            command.kind = ScriptCommand::Kind::Resize;
            ok = static_cast<bool>(words >> command.width >> command.height) && command.width > 0 &&
                command.height > 0 && command.width <= Screen::MaxSide && command.height <= Screen::MaxSide;
        } else if (verb == "screenshot") {
            command.kind = ScriptCommand::Kind::Screenshot;
            ok = static_cast<bool>(words >> command.text) && IsSafeName(command.text);
        } else {
            error = "line " + std::to_string(number) + ": unknown command '" + Utf8Text::Escaped(verb) + "'";
            return std::nullopt;
        }
        std::string extra;
        // Leftover words fail the line as well: "frames 1.5" reads 1 as the count and leaves ".5"
        // here.
        if (!ok || (words >> extra)) {
            error = "line " + std::to_string(number) + ": cannot read '" + Utf8Text::Escaped(raw) + "'";
            return std::nullopt;
        }
        script.commands_.push_back(command);
    }
    return script;
}

} // namespace Platform
