/*
 * Translates between keys, their names and chords such as "ctrl+q". One table serves both
 * directions through linear searches, and a second one names the modifiers. Names are lowered
 * before they are compared, so input may use either case. KeyChordFromName consumes the modifiers
 * from left to right and hands the last part to KeyFromName; a part that neither table knows makes
 * the whole chord fail.
 */
#include "platform/input/Key.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>

namespace Platform {

namespace {

using enum Key;

// Names must be lower case, since KeyFromName lowers its input but not these entries. They must
// also be unique and free of '+', which splits chords.
constexpr std::pair<Key, std::string_view> KeyNames[] = {
    {Unknown, "unknown"},
    {A, "a"},
    {B, "b"},
    {C, "c"},
    {D, "d"},
    {E, "e"},
    {F, "f"},
    {G, "g"},
    {H, "h"},
    {I, "i"},
    {J, "j"},
    {K, "k"},
    {L, "l"},
    {M, "m"},
    {N, "n"},
    {O, "o"},
    {P, "p"},
    {Q, "q"},
    {R, "r"},
    {S, "s"},
    {T, "t"},
    {U, "u"},
    {V, "v"},
    {W, "w"},
    {X, "x"},
    {Y, "y"},
    {Z, "z"},
    {Digit0, "0"},
    {Digit1, "1"},
    {Digit2, "2"},
    {Digit3, "3"},
    {Digit4, "4"},
    {Digit5, "5"},
    {Digit6, "6"},
    {Digit7, "7"},
    {Digit8, "8"},
    {Digit9, "9"},
    {F1, "f1"},
    {F2, "f2"},
    {F3, "f3"},
    {F4, "f4"},
    {F5, "f5"},
    {F6, "f6"},
    {F7, "f7"},
    {F8, "f8"},
    {F9, "f9"},
    {F10, "f10"},
    {F11, "f11"},
    {F12, "f12"},
    {Escape, "escape"},
    {Enter, "enter"},
    {Space, "space"},
    {Tab, "tab"},
    {Backspace, "backspace"},
    {Insert, "insert"},
    {Delete, "delete"},
    {Home, "home"},
    {End, "end"},
    {PageUp, "pageup"},
    {PageDown, "pagedown"},
    {Left, "left"},
    {Right, "right"},
    {Up, "up"},
    {Down, "down"},
    {Minus, "minus"},
    {Equals, "equals"},
    {LeftBracket, "leftbracket"},
    {RightBracket, "rightbracket"},
    {Backslash, "backslash"},
    {Semicolon, "semicolon"},
    {Apostrophe, "apostrophe"},
    {Grave, "grave"},
    {Comma, "comma"},
    {Period, "period"},
    {Slash, "slash"},
    {LeftShift, "leftshift"},
    {RightShift, "rightshift"},
    {LeftCtrl, "leftctrl"},
    {RightCtrl, "rightctrl"},
    {LeftAlt, "leftalt"},
    {RightAlt, "rightalt"},
    {LeftSuper, "leftsuper"},
    {RightSuper, "rightsuper"},
};

constexpr std::pair<KeyModifiers, std::string_view> ModifierNames[] = {
    {KeyModifiers::Shift, "shift"},
    {KeyModifiers::Ctrl, "ctrl"},
    {KeyModifiers::Alt, "alt"},
    {KeyModifiers::Super, "super"},
};

// The lambda takes unsigned char because tolower is undefined for negative values other than EOF,
// which a plain char can hold.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

// A key missing from the table gets the same name as Unknown.
std::string_view KeyName(Key key)
{
    const auto it =
        std::find_if(std::begin(KeyNames), std::end(KeyNames), [&](const auto& entry) { return entry.first == key; });
    return it == std::end(KeyNames) ? "unknown" : it->second;
}

std::optional<Key> KeyFromName(std::string_view name)
{
    const std::string lower = Lower(name);
    const auto it = std::find_if(std::begin(KeyNames), std::end(KeyNames),
                                 [&](const auto& entry) { return entry.second == lower; });
    // "unknown" is in the table for KeyName's sake but is refused as input, so a returned key is
    // never Unknown.
    if (it == std::end(KeyNames) || it->first == Key::Unknown) {
        return std::nullopt;
    }
    return it->first;
}

std::optional<KeyEvent> KeyChordFromName(std::string_view chord)
{
    KeyEvent event;
    // "ctrl+q": every part before the last is a modifier; a lone "+" is no key name.
    std::size_t start = 0;
    // For "Ctrl+Shift+Q" the '+' at 4 yields "ctrl" and moves start to 5, the one at 10 yields
    // "shift" and moves it to 11, and "Q" remains for the key lookup.
    for (std::size_t plus = chord.find('+'); plus != std::string_view::npos; plus = chord.find('+', start)) {
        const std::string part = Lower(chord.substr(start, plus - start));
        const auto it = std::find_if(std::begin(ModifierNames), std::end(ModifierNames),
                                     [&](const auto& entry) { return entry.second == part; });
        // Only the four general names count here: "leftctrl" is a key, so "leftctrl+q" fails, as
        // does "q+ctrl".
        if (it == std::end(ModifierNames)) {
            return std::nullopt;
        }
        event.modifiers = event.modifiers | it->first;
        start = plus + 1;
    }
    // After a trailing '+' start equals the length, which substr allows; the empty rest matches no
    // key, so "ctrl+" is refused.
    const auto key = KeyFromName(chord.substr(start));
    if (!key) {
        return std::nullopt;
    }
    event.key = *key;
    return event;
}

} // namespace Platform
