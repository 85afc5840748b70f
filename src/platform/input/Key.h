#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

/// A key by its place on the keyboard (a US layout names it), so a key keeps its place whatever the
/// layout prints on it. Escape is also the phone's back key.
enum class Key {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Escape,
    Enter,
    Space,
    Tab,
    Backspace,
    Insert,
    Delete,
    Home,
    End,
    PageUp,
    PageDown,
    Left,
    Right,
    Up,
    Down,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Backslash,
    Semicolon,
    Apostrophe,
    Grave,
    Comma,
    Period,
    Slash,
    LeftShift,
    RightShift,
    LeftCtrl,
    RightCtrl,
    LeftAlt,
    RightAlt,
    LeftSuper,
    RightSuper,
};

/// The modifier keys held with a key, as bits.
enum class KeyModifiers : std::uint8_t { None = 0, Shift = 1, Ctrl = 2, Alt = 4, Super = 8 };

constexpr KeyModifiers operator|(KeyModifiers a, KeyModifiers b)
{
    return static_cast<KeyModifiers>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}

/// Whether every modifier of `wanted` is in `held`.
constexpr bool HasModifiers(KeyModifiers held, KeyModifiers wanted)
{
    return (static_cast<std::uint8_t>(held) & static_cast<std::uint8_t>(wanted)) == static_cast<std::uint8_t>(wanted);
}

/// One press or release of a key.
struct KeyEvent {
    Key key = Key::Unknown;
    KeyModifiers modifiers = KeyModifiers::None;
    bool pressed = true;
    /// A press the system repeats while the key is held.
    bool repeat = false;
};

/// Key names as scripts and the help overlay write them: "escape", "f11", "q", "5", "slash".
std::string_view KeyName(Key key);
/// The key of a name (any case); nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);
/// A chord of modifiers and a key as "ctrl+q" or "shift+slash"; nullopt when a part is unknown.
std::optional<KeyEvent> KeyChordFromName(std::string_view chord);

} // namespace Platform
