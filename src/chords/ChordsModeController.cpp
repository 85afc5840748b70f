#include "chords/ChordsModeController.h"

#include "chords/ChordVariants.h"
#include "chords/ChordVoicings.h"

#include "app/GameManager.h"
#include "app/Settings.h"
#include "audio/AudioManager.h"
#include "audio/GuitarAudioManager.h"
#include "chords/ChordModeGUIManager.h"
#include "chords/ChordModeStringsTouch.h"
#include "chords/ChordsManager.h"
#include "guitar/FretNameInfo.h"
#include "guitar/GuitarModel.h"
#include "guitar/GuitarString.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/ObjectPool.h"
#include "platform/device/Device.h"

namespace Quorvel::Guitar {

namespace {

using Names = Settings::SettingsValuesNames;

// Where a string is plucked when it is played without a touch: x = number x 1.7 - 5.0.
constexpr float TouchPosStepX = 1.7f;
constexpr float TouchPosStartX = -5.0f;
// The strings sound one after another within a tenth of a second, then all are muted once the last has
// begun.
constexpr double StrumStepSeconds = 0.02;
constexpr double SuppressAfterSeconds = 0.12;
// Frames come late by a fraction of a frame now and then: a note due that soon is scheduled now.
constexpr double FrameJitterShare = 0.5;

// Fret 0 is the open string; a negative fret marks a string the chord does not use.
bool IsMuted(const FretTouchResult& result) { return result.FretIndex < 0; }

} // namespace

// ------------------------------------------------------------------------------------------ lifecycle

void ChordsModeController::Awake()
{
    for (std::size_t i = 0; i < SlotsCount; ++i) {
        fretResultArray[i] = {static_cast<int>(i), 0};
        fingeringResultArray[i] = {static_cast<int>(i), 0};
    }
    auto& engine = Platform::Engine::Get();
    if (auto* touch = engine.FindObjectOfType<ChordModeStringsTouch>()) {
        for (auto* child : touch->GetGameObject().Children()) {
            if (auto* string = child->GetComponent<GuitarString>()) {
                // The height at which it is plucked without a touch: the string's own line.
                auto position = string->startPosition;
                position.x = static_cast<float>(strings.size()) * TouchPosStepX + TouchPosStartX;
                stringsTouchPos.push_back(position);
                strings.emplace_back(string);
            }
        }
    }
    fretEmptyString = {0, 0};
    if (auto* manager = GameManager::Instance()) {
        guitarAudioManager = &manager->GuitarAudioManager();
    }
    chordModeGuiManager = engine.FindObjectOfType<ChordModeGUIManager>();
}

void ChordsModeController::Start()
{
    // OnActiveChordChange reports only later changes, so a chord that is already active has to be
    // read here.
    UpdateChord();
    if (const auto* model = Platform::Engine::Get().FindObjectOfType<GuitarModel>()) {
        fretNameInfo = model->fretNameInfo;
    }
}

void ChordsModeController::OnEnable()
{
    settingsConnection = Settings::OnSettingsChange.Connect(this, &ChordsModeController::RefreshSettings);
    activeChordConnection = ChordsManager::OnActiveChordChange.Connect(this, &ChordsModeController::UpdateChord);
    messageConnection = ChordsManager::OnShowUIMessage.Connect(this, &ChordsModeController::SpawnMessageInfo);
    setupConnection = GuitarSetup::Changed().Connect(this, &ChordsModeController::OnGuitarSetupChanged);
    // Another voicing chosen in the library: the active chord plays it at once.
    variantConnection = ChordVariants::Changed().Connect([this](const std::string&) { UpdateChord(); });
    RefreshSettings();
}

void ChordsModeController::OnDisable()
{
    settingsConnection.Reset();
    activeChordConnection.Reset();
    messageConnection.Reset();
    variantConnection.Reset();
    setupConnection.Reset();
    fretNameConnection.Reset();
    vibrationConnection.Reset();
}

ChordsManager* ChordsModeController::Chords()
{
    auto* manager = GameManager::ExistingInstance();
    return manager ? &manager->ChordsManager() : nullptr;
}

void ChordsModeController::RefreshSettings()
{
    auto* settings = Settings::Instance();
    if (!settings) {
        return;
    }
    vibrationsEnabled = settings->GetBoolValue(Names::Vibrations);
    soundNamesEnabled = settings->GetBoolValue(Names::FretSoundNames);
    // Ended first and made again only when asked, so each handler is there at most once.
    fretNameConnection.Reset();
    if (soundNamesEnabled) {
        fretNameConnection = OnPlayString.Connect(this, &ChordsModeController::SpawnFretNameInfo);
    }
    vibrationConnection.Reset();
    if (vibrationsEnabled) {
        vibrationConnection = OnPlayString.Connect(this, &ChordsModeController::Vibrate);
    }
}

// -------------------------------------------------------------------------------------- slot tables

void ChordsModeController::UpdateChord()
{
    auto& F = fretResultArray;
    auto& G = fingeringResultArray;
    const auto* manager = Chords();
    const Chord* chord = manager ? manager->ActiveChord() : nullptr;
    if (!chord) {
        for (std::size_t i = 0; i < SlotsCount; ++i) {
            F[i].FretIndex = 0;
            G[i].FretIndex = 0;
        }
        return;
    }
    // The chord lists the sixth string first.
    const auto positions = ChordVoicings::PositionsFor(*chord);
    for (std::size_t i = 0; i < SlotsCount; ++i) {
        F[i].FretIndex = positions[SlotsCount - 1 - i];
        G[i] = F[i];
    }

    // The treble slots skip a muted treble string: they take the three strings below it.
    int trebleShift = -1;
    for (const int k : {2, 1, 0}) {
        if (F[static_cast<std::size_t>(k)].FretIndex == -1) {
            trebleShift = k;
            break;
        }
    }
    if (trebleShift >= 0) {
        for (std::size_t j = 0; j < 3; ++j) {
            G[j] = F[static_cast<std::size_t>(trebleShift) + 1 + j];
        }
    }

    // The bass slots fall back on the lowest string that sounds.
    if (F[3].FretIndex == -1) {
        G[4] = F[2];
        G[5] = F[2];
    } else if (F[4].FretIndex == -1) {
        G[4] = F[3];
        G[5] = F[3];
    } else if (F[5].FretIndex == -1) {
        G[5] = F[4];
        if (trebleShift < 0) {
            G[4] = F[3];
        }
    } else if (trebleShift == 1 || trebleShift == 2) {
        G[4] = F[5];
    }
}

void ChordsModeController::OnGuitarSetupChanged(const GuitarSetup::Values&) { UpdateChord(); }

// ------------------------------------------------------------------------------------------- plays

GuitarString* ChordsModeController::StringAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(strings.size())) {
        return nullptr;
    }
    return strings[static_cast<std::size_t>(index)].Get();
}

bool ChordsModeController::IsPlayable(int stringID, std::size_t slots) const
{
    // Strings, pluck points and the table must all cover the index. If Awake found no strings,
    // nothing is playable and the play methods return without raising OnPlayString.
    return stringID >= 0 && static_cast<std::size_t>(stringID) < stringsTouchPos.size() &&
        static_cast<std::size_t>(stringID) < strings.size() && static_cast<std::size_t>(stringID) < slots;
}

bool ChordsModeController::SoundsThisFrame(double dspTime)
{
    // 0 is at once. This frame's sound is mixed from the clock's reading on, for about a frame's
    // duration.
    return dspTime == 0 || dspTime < Audio::AudioManager::DspTime() + Platform::Engine::Get().DeltaTime();
}

// Callers have already checked the index. openString is the number the caller asked for and is
// used only when the slot is muted; otherwise result.StringIndex, which a fingering may have
// redirected, names the string that sounds and moves.
void ChordsModeController::Sound(const FretTouchResult& result, int openString, Platform::Vector3 eventPosition,
                                 Platform::Vector2 touchPosition, bool press, double dspTime)
{
    // Listeners get the slot as it stands, so a muted one reaches them with its negative fret and
    // they must handle it themselves.
    OnPlayString.Invoke(eventPosition, result);
    // A time that has passed plays at once.
    const double at = dspTime > Audio::AudioManager::DspTime() ? dspTime : 0.0;
    auto* audio = guitarAudioManager.Get();
    int pluckString = result.StringIndex;
    if (IsMuted(result)) {
        // Awake set this shared result's fret to 0, and only the string number changes here, so it
        // always describes an open string.
        fretEmptyString.StringIndex = openString;
        if (audio) {
            audio->Play(fretEmptyString, at);
        }
        pluckString = openString;
    } else if (audio) {
        audio->Play(result, at);
    }
    if (!SoundsThisFrame(at)) {
        // The audio is already scheduled for its time; only the string's movement waits, so that
        // it is seen when the note is heard. The index is stored rather than the pointer, and
        // Update looks the string up again.
        pendingPlucks.push_back({at, pluckString, touchPosition, press});
    } else if (auto* string = StringAt(pluckString)) {
        string->ChordModeTouch(touchPosition, press);
    }
}

void ChordsModeController::Update()
{
    std::erase_if(pendingPlucks, [this](const PendingPluck& pluck) {
        if (!SoundsThisFrame(pluck.dspTime)) {
            return false;
        }
        if (auto* string = StringAt(pluck.string)) {
            string->ChordModeTouch(pluck.touchPosition, pluck.press);
        }
        return true;
    });
    if (!pendingPlucks.empty()) {
        Platform::Engine::Get().RequestFrame();
    }
}

void ChordsModeController::PlayString(int stringID, Platform::Vector2 touchPosition, bool playInactiveString,
                                      bool press, double dspTime)
{
    if (!IsPlayable(stringID, fretResultArray.size())) {
        return;
    }
    const auto& result = fretResultArray[static_cast<std::size_t>(stringID)];
    if (IsMuted(result) && !playInactiveString) {
        return;
    }
    Sound(result, stringID, {touchPosition.x, touchPosition.y, 0}, touchPosition, press, dspTime);
}

void ChordsModeController::PlayString(int stringID, bool playInactiveString)
{
    PlayString(stringID, playInactiveString, 0.0);
}

void ChordsModeController::PlayString(int stringID, bool playInactiveString, double dspTime)
{
    if (!IsPlayable(stringID, fretResultArray.size())) {
        return;
    }
    const auto& result = fretResultArray[static_cast<std::size_t>(stringID)];
    if (IsMuted(result) && !playInactiveString) {
        return;
    }
    const auto point = stringsTouchPos[static_cast<std::size_t>(stringID)];
    Sound(result, stringID, point, point.XY(), true, dspTime);
}

void ChordsModeController::PlayStringFingering(int stringID) { PlayStringFingering(stringID, 0.0); }

// Unlike PlayString there is no switch for muted slots: one that is still muted after the
// redirection sounds as the open string with the slot's own number.
void ChordsModeController::PlayStringFingering(int stringID, double dspTime)
{
    if (!IsPlayable(stringID, fingeringResultArray.size())) {
        return;
    }
    const auto& slot = fingeringResultArray[static_cast<std::size_t>(stringID)];
    // IsPlayable checked only the slot number. The slot may point at another string, and that
    // index is used for the pluck point, so it needs its own range check.
    if (slot.StringIndex < 0 || static_cast<std::size_t>(slot.StringIndex) >= stringsTouchPos.size()) {
        return;
    }
    const auto point = stringsTouchPos[static_cast<std::size_t>(slot.StringIndex)];
    Sound(slot, stringID, point, point.XY(), true, dspTime);
}

void ChordsModeController::StopString(int stringID)
{
    if (auto* audio = guitarAudioManager.Get()) {
        audio->StopString(stringID);
    }
}

void ChordsModeController::PlayRandomStrummingEffect()
{
    if (auto* audio = guitarAudioManager.Get()) {
        audio->PlayRandomStrummingEffect();
    }
}

// ------------------------------------------------------------------------------------- suppression

void ChordsModeController::SuppressStrings(bool value)
{
    if (!value) {
        for (const auto& string : strings) {
            if (auto* s = string.Get()) {
                s->Suppress(false);
            }
        }
        return;
    }
    // The controller's only task is an earlier call's strum: its plays not yet scheduled and its mute end.
    StopAllTasks();
    StartTask(MutedStrum(Audio::AudioManager::DspTime()));
}

double ChordsModeController::ScheduleHorizon()
{
    return Audio::AudioManager::DspTime() + (1.0 + FrameJitterShare) * Platform::Engine::Get().DeltaTime();
}

Platform::Task ChordsModeController::MutedStrum(double start)
{
    // Each string is handed to the audio clock in the frame before it is due, so that a new strum can
    // still take back the ones after it.
    std::size_t next = 0;
    while (true) {
        for (; next < strings.size() && start + static_cast<double>(next) * StrumStepSeconds < ScheduleHorizon();
             ++next) {
            PlayString(static_cast<int>(next), true, start + static_cast<double>(next) * StrumStepSeconds);
        }
        if (next == strings.size() && Audio::AudioManager::DspTime() >= start + SuppressAfterSeconds) {
            for (const auto& string : strings) {
                if (auto* s = string.Get()) {
                    s->Suppress(true);
                }
            }
            co_return;
        }
        co_await Platform::NextFrame{};
    }
}

// ------------------------------------------------------------------------------- labels and messages

void ChordsModeController::SpawnFretNameInfo(Platform::Vector3 position, const FretTouchResult& result)
{
    if (!fretNameInfo) {
        return;
    }
    // Positions are the strings' own; the label stands where the (perhaps mirrored) string is drawn.
    const auto* string = strings.empty() ? nullptr : strings.front().Get();
    const auto* frame = string ? string->GetGameObject().Parent() : nullptr;
    auto& label = Platform::ObjectPool::Spawn(*fretNameInfo, frame ? frame->TransformPoint(position) : position);
    spawnedFretNameInfo = label.GetComponent<FretNameInfo>();
    if (auto* info = spawnedFretNameInfo.Get()) {
        // A muted string sounds open, and its label names what sounds: its negative fret would read
        // as a note of the string above it.
        info->Init(IsMuted(result) ? FretTouchResult{result.StringIndex, 0} : result);
    }
}

void ChordsModeController::Vibrate(Platform::Vector3 /*position*/, const FretTouchResult& /*result*/)
{
    Platform::Device::Services().Vibrate();
}

void ChordsModeController::SpawnMessageInfo(const std::string& message)
{
    if (auto* gui = chordModeGuiManager.Get()) {
        gui->SpawnMessageInfo(message);
    }
}

} // namespace Quorvel::Guitar
