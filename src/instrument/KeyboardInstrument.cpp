/*
 * Turns key presses into the calls that play the chords and solo screens. Awake fixes the screen
 * by whether the object has a solo camera, OnKey looks the key up in KeyMap for that screen, and
 * Act passes the action on to the controllers, the camera or a chord button. Two actions outlast
 * the key event: a strum runs on as a task, and a strumming pattern lasts until its key comes up,
 * which heldStrummingKey keeps track of.
 */
#include "instrument/KeyboardInstrument.h"

#include "app/GameManager.h"
#include "audio/AudioManager.h"
#include "audio/GuitarAudioManager.h"
#include "chords/ChordButton.h"
#include "chords/ChordsModeController.h"
#include "guitar/FretTouchResult.h"
#include "guitar/GuitarModel.h"
#include "guitar/GuitarString.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "solo/SoloModeCamera.h"
#include "strumming/StrummingController.h"

#include <array>
#include <string>

namespace Quorvel::Instrument {

namespace {

using Platform::Key;
using Action = KeyboardInstrument::Action;
using Screen = KeyboardInstrument::Screen;

constexpr int StringsCount = 6;

// Letters and digits only, and never R (the lists' rebuild key) nor the app's own keys. The string row
// runs from the lowest string on the left, as the strings lie under a player's right hand.
constexpr std::array<KeyboardInstrument::Binding, 38> KeyMap{{
    {Screen::Chords, Key::Digit1, Action::PressChord, 0}, {Screen::Chords, Key::Digit2, Action::PressChord, 1},
    {Screen::Chords, Key::Digit3, Action::PressChord, 2}, {Screen::Chords, Key::Digit4, Action::PressChord, 3},
    {Screen::Chords, Key::Digit5, Action::PressChord, 4}, {Screen::Chords, Key::Digit6, Action::PressChord, 5},
    {Screen::Chords, Key::Digit7, Action::PressChord, 6}, {Screen::Chords, Key::Digit8, Action::PressChord, 7},
    {Screen::Chords, Key::Digit9, Action::PressChord, 8}, {Screen::Chords, Key::Digit0, Action::PressChord, 9},
    {Screen::Chords, Key::Minus, Action::PressChord, 10}, {Screen::Chords, Key::Equals, Action::PressChord, 11},
    {Screen::Chords, Key::A, Action::PluckString, 5},     {Screen::Chords, Key::S, Action::PluckString, 4},
    {Screen::Chords, Key::D, Action::PluckString, 3},     {Screen::Chords, Key::F, Action::PluckString, 2},
    {Screen::Chords, Key::G, Action::PluckString, 1},     {Screen::Chords, Key::H, Action::PluckString, 0},
    {Screen::Chords, Key::J, Action::StrumDown, 0},       {Screen::Chords, Key::K, Action::StrumUp, 0},
    {Screen::Chords, Key::Z, Action::HoldStrumming, 1},   {Screen::Chords, Key::X, Action::HoldStrumming, 2},
    {Screen::Chords, Key::C, Action::HoldStrumming, 3},   {Screen::Chords, Key::V, Action::HoldStrumming, 4},
    {Screen::Solo, Key::A, Action::PluckString, 5},       {Screen::Solo, Key::S, Action::PluckString, 4},
    {Screen::Solo, Key::D, Action::PluckString, 3},       {Screen::Solo, Key::F, Action::PluckString, 2},
    {Screen::Solo, Key::G, Action::PluckString, 1},       {Screen::Solo, Key::H, Action::PluckString, 0},
    {Screen::Solo, Key::Left, Action::StepLeft, 0},       {Screen::Solo, Key::Right, Action::StepRight, 0},
    {Screen::Solo, Key::Comma, Action::StepLeft, 0},      {Screen::Solo, Key::Period, Action::StepRight, 0},
    {Screen::Solo, Key::Home, Action::JumpLeft, 0},       {Screen::Solo, Key::End, Action::JumpRight, 0},
    {Screen::Solo, Key::PageUp, Action::JumpLeft, 0},     {Screen::Solo, Key::PageDown, Action::JumpRight, 0},
}};

// Index 3 gives "Strumming3Button", the name handed to ButtonClick.
std::string StrummingButtonName(int index) { return "Strumming" + std::to_string(index) + "Button"; }

} // namespace

std::span<const KeyboardInstrument::Binding> KeyboardInstrument::Bindings() { return KeyMap; }

void KeyboardInstrument::Awake()
{
    auto& object = GetGameObject();
    chords = object.GetComponent<Guitar::ChordsModeController>();
    strumming = object.GetComponent<Guitar::StrummingController>();
    soloCamera = object.GetComponent<Guitar::SoloModeCamera>();
    // The solo camera alone decides; without one, keys are read as on the chords screen.
    screen = soloCamera ? Screen::Solo : Screen::Chords;
}

void KeyboardInstrument::OnEnable()
{
    keyConnection = Platform::Input::Get().KeyChanged.Connect(this, &KeyboardInstrument::OnKey);
}

void KeyboardInstrument::OnDisable()
{
    // Once disconnected, the key's release is never heard, so a pattern still held is ended here.
    keyConnection.Reset();
    if (heldStrummingKey != Key::Unknown) {
        heldStrummingKey = Key::Unknown;
        if (auto* controller = strumming.Get()) {
            controller->ButtonReleased();
        }
    }
}

void KeyboardInstrument::OnKey(const Platform::KeyEvent& key)
{
    if (!key.pressed) {
        // Tested before the modifiers below, so letting the key go with Ctrl down still ends the
        // pattern.
        if (key.key == heldStrummingKey) {
            heldStrummingKey = Key::Unknown;
            if (auto* controller = strumming.Get()) {
                controller->ButtonReleased();
            }
        }
        return;
    }
    // A chord with Ctrl, Alt or Super belongs to the app (Ctrl+Q), and a repeat is the key still held.
    if (key.repeat || Platform::HasModifiers(key.modifiers, Platform::KeyModifiers::Ctrl) ||
        Platform::HasModifiers(key.modifiers, Platform::KeyModifiers::Alt) ||
        Platform::HasModifiers(key.modifiers, Platform::KeyModifiers::Super)) {
        return;
    }
    for (const auto& binding : KeyMap) {
        // Both must match, as A stands in the table once for each screen; Digit1 on the solo
        // screen finds no row and does nothing.
        if (binding.screen == screen && binding.key == key.key) {
            Act(binding);
            return;
        }
    }
}

void KeyboardInstrument::Act(const Binding& binding)
{
    // Either may be null, so the uses below check: on the chords screen, for one, Awake found no
    // solo camera.
    auto* controller = chords.Get();
    auto* camera = soloCamera.Get();
    using Moves = Guitar::SoloModeCamera::CameraMovesTypes;
    using Direction = Guitar::SoloModeCamera::CameraMoveDirection;
    switch (binding.action) {
    case Action::PressChord: PressChord(binding.index); break;
    case Action::PluckString:
        // On the solo screen a string needs a fret, which PluckSolo asks of the camera; the chords
        // controller is given the string alone.
        if (screen == Screen::Solo) {
            PluckSolo(binding.index);
        } else if (controller) {
            controller->PlayString(binding.index, true);
        }
        break;
    case Action::StrumDown:
    case Action::StrumUp:
        if (controller) {
            // A new strum takes back the strings of the last one not yet handed to the audio clock.
            StopTask(strumTask);
            // The start is read once, so all six strings are timed from one moment and not from
            // the frame each is handed over in.
            strumTask = StartTask(Strum(binding.action == Action::StrumDown, Audio::AudioManager::DspTime()));
        }
        break;
    case Action::HoldStrumming:
        if (auto* pattern = strumming.Get()) {
            // The earlier pattern ends before the next begins. With Z held and X pressed, X
            // becomes the held key, so letting go of Z then changes nothing.
            if (heldStrummingKey != Platform::Key::Unknown) {
                pattern->ButtonReleased();
            }
            heldStrummingKey = binding.key;
            pattern->ButtonClick(StrummingButtonName(binding.index));
        }
        break;
    case Action::StepLeft:
        if (camera) {
            camera->MoveCamera(Moves::SingleStep, Direction::Left);
        }
        break;
    case Action::StepRight:
        if (camera) {
            camera->MoveCamera(Moves::SingleStep, Direction::Right);
        }
        break;
    case Action::JumpLeft:
        if (camera) {
            camera->MoveCamera(Moves::BigJump, Direction::Left);
        }
        break;
    case Action::JumpRight:
        if (camera) {
            camera->MoveCamera(Moves::BigJump, Direction::Right);
        }
        break;
    }
}

// A button with the right id but no chord is passed over and the search goes on; if none is left,
// the key does nothing.
void KeyboardInstrument::PressChord(int index)
{
    for (auto* button : Platform::Engine::Get().FindObjectsOfType<Guitar::ChordButton>()) {
        if (button->id != index || !button->GetChord()) {
            continue;
        }
        PressChordButton(*button);
        return;
    }
}

void KeyboardInstrument::PressChordButton(Guitar::ChordButton& button)
{
    if (button.state() == QuorvelGUI::BUTTON_STATE::ENABLE) {
        return;
    }
    // Down and up get the same hit, at the button's own position, so the press is a tap without
    // movement. MidiPlaying presses its chords through here too.
    Platform::TouchHit hit;
    hit.isHit2D = true;
    hit.point = button.GetGameObject().Position();
    hit.target = &button.GetGameObject();
    button.TouchDown(hit);
    button.TouchUp(hit);
}

void KeyboardInstrument::PluckSolo(int string)
{
    auto* camera = soloCamera.Get();
    auto* manager = Guitar::GameManager::Instance();
    if (!camera || !manager) {
        return;
    }
    const int fret = camera->TargetFretIndex();
    manager->GuitarAudioManager().Play(Guitar::FretTouchResult{string, fret});
    auto* model = camera->GuitarModel();
    for (auto* guitarString : Platform::Engine::Get().FindObjectsOfType<Guitar::GuitarString>()) {
        // Without a model there is no x for the fret: the note has been sent to the audio already,
        // but no string is touched.
        if (guitarString->Id() == string && model) {
            guitarString->SoloModeTouch({model->FretCenterX(fret), guitarString->startPosition.y});
        }
    }
}

// With start at 5.0 the strings are due at 5.00, 5.01 and so on to 5.05. A down strum goes from
// string 5 to 0, an up strum from 0 to 5.
Platform::Task KeyboardInstrument::Strum(bool down, double start)
{
    // Each string is handed to the audio clock in the frame before it is due, as a muted strum does, so
    // the roll keeps its 10 ms steps whatever the frame rate.
    int next = 0;
    while (next < StringsCount) {
        // The count lives outside this loop, so strings handed over in one frame are not repeated
        // in the next. With the horizon at 5.025 and start at 5.0, the first three go now and the
        // fourth waits.
        for (; next < StringsCount && start + next * StrumStepSeconds < Guitar::ChordsModeController::ScheduleHorizon();
             ++next) {
            // If the controller goes away in mid-strum, the count still runs on and the task ends.
            if (auto* controller = chords.Get()) {
                const int string = down ? StringsCount - 1 - next : next;
                controller->PlayString(string, true, start + next * StrumStepSeconds);
            }
        }
        if (next < StringsCount) {
            co_await Platform::NextFrame{};
        }
    }
}

} // namespace Quorvel::Instrument
