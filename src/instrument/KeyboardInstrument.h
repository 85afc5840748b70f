#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Task.h"
#include "platform/input/Key.h"

#include <span>

namespace Quorvel::Guitar {
class ChordButton;
class ChordsModeController;
class SoloModeCamera;
class StrummingController;
} // namespace Quorvel::Guitar

namespace Quorvel::Instrument {

/// The computer keyboard as the instrument, on the main camera of either play screen: each key of
/// Bindings() does what a touch on the matching part of the screen does, through the same controller.
/// Only a key's first press acts (the system's repeats pluck nothing); a strumming key plays its
/// pattern while it is held, as the button does.
class KeyboardInstrument : public Platform::Component {
public:
    enum class Screen { Chords, Solo };
    enum class Action {
        /// `index` is the chord button, 0 to 11.
        PressChord,
        /// `index` is the string, 0 (the highest) to 5.
        PluckString,
        StrumDown,
        StrumUp,
        /// `index` is the strumming button, 1 to 4.
        HoldStrumming,
        StepLeft,
        StepRight,
        JumpLeft,
        JumpRight,
    };
    struct Binding {
        Screen screen;
        Platform::Key key;
        Action action;
        int index = 0;
    };

    /// Time between two strings of a key's strum, on the audio clock.
    static constexpr double StrumStepSeconds = 0.010;

    /// The key map of both screens, the one table the keys, the help and the tests read.
    static std::span<const Binding> Bindings();
    /// Presses the chord button as a tap does, unless it is on already: a key or a played chord picks
    /// its chord, where a second tap would switch it off.
    static void PressChordButton(Guitar::ChordButton& button);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnKey(const Platform::KeyEvent& key);
    void Act(const Binding& binding);
    void PressChord(int index);
    void PluckSolo(int string);
    /// The six strings from the lowest (down) or the highest (up), one step apart from `start`.
    Platform::Task Strum(bool down, double start);

    Screen screen = Screen::Chords;
    Platform::Ref<Guitar::ChordsModeController> chords;
    Platform::Ref<Guitar::StrummingController> strumming;
    Platform::Ref<Guitar::SoloModeCamera> soloCamera;
    // The strumming key whose pattern plays, or Unknown.
    Platform::Key heldStrummingKey = Platform::Key::Unknown;

    Platform::TaskHandle strumTask;
    Platform::Connection keyConnection;
};

} // namespace Quorvel::Instrument
