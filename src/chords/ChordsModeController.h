#pragma once

#include "guitar/GuitarSetup.h"

#include "guitar/FretTouchResult.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

#include <array>
#include <string>
#include <vector>

namespace Quorvel::Guitar {

class ChordModeGUIManager;
class ChordsManager;
class FretNameInfo;
class GuitarAudioManager;
class GuitarString;

/// Chord-mode playing, on the main camera's object: every string sounds at the fret the active chord
/// gives it (a muted string sounds open when it is played anyway), the six slots of the fingering
/// pattern follow from the chord, and plays show note labels and vibrate as the settings ask.
class ChordsModeController : public Platform::Component {
public:
    /// Raised before a string sounds: where it was played and the result played (for a muted string,
    /// the muted result itself).
    using PlayStringAction = Platform::Event<Platform::Vector3, const FretTouchResult&>;
    static inline PlayStringAction OnPlayString;

    /// Rebuilds the strings' frets and the fingering slots from the active chord.
    void UpdateChord();
    /// A new tuning or capo voices the active chord afresh.
    void OnGuitarSetupChanged(const GuitarSetup::Values& values);
    /// Plays a string at a touch point (scene units); a muted string sounds open unless
    /// `playInactiveString` is false. Out-of-range strings are ignored. The note starts when the audio
    /// clock reaches `dspTime` (0 or a time passed: at once), and the string moves then too.
    void PlayString(int stringID, Platform::Vector2 touchPosition, bool playInactiveString = true, bool press = false,
                    double dspTime = 0);
    /// Plays a string at its own pluck point, as a press.
    void PlayString(int stringID, bool playInactiveString = true);
    /// As PlayString(stringID, playInactiveString), with the note starting when the audio clock reaches
    /// `dspTime` (at once when that has passed). The play event is raised now; the string's drawing is
    /// plucked in the frame in which the note sounds.
    void PlayString(int stringID, bool playInactiveString, double dspTime);
    /// Plays fingering slot `stringID`.
    void PlayStringFingering(int stringID);
    /// As PlayStringFingering, at `dspTime` on the audio clock, as the timed PlayString.
    void PlayStringFingering(int stringID, double dspTime);
    /// Fades out the string's note.
    void StopString(int stringID);
    void PlayRandomStrummingEffect();
    /// true: plays the six strings 0.02 s apart on the audio clock, then mutes them all once the last has
    /// begun (0.12 s); plays not yet scheduled and the mute of an earlier call are cancelled. false: ends
    /// the muting of every string at once.
    void SuppressStrings(bool value);
    /// The audio-clock time up to which a frame hands notes to the audio clock: the next frame's look
    /// may come later than that only by a slow frame.
    static double ScheduleHorizon();
    /// Re-reads the vibration and note-name settings and subscribes their play handlers accordingly.
    void RefreshSettings();
    /// Shows a message on the chord-mode screen.
    void SpawnMessageInfo(const std::string& message);

    const std::array<FretTouchResult, 6>& FretResults() const { return fretResultArray; }
    const std::array<FretTouchResult, 6>& FingeringResults() const { return fingeringResultArray; }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Plucks the drawings of the timed notes that sound in this frame.
    void Update() override;

private:
    /// A timed note's pluck, waiting for the frame in which the note sounds.
    struct PendingPluck {
        double dspTime = 0;
        int string = 0;
        Platform::Vector2 touchPosition;
        bool press = false;
    };

    static constexpr std::size_t SlotsCount = 6;

    /// Whether `stringID` names a touch point, a string and a slot of `slots`.
    bool IsPlayable(int stringID, std::size_t slots) const;
    /// Raises the play event and sounds `result`; a muted result sounds string `openString` open and
    /// plucks that string, any other plucks its own string.
    void Sound(const FretTouchResult& result, int openString, Platform::Vector3 eventPosition,
               Platform::Vector2 touchPosition, bool press, double dspTime = 0);
    /// Whether a note at `dspTime` on the audio clock starts within the sound of this frame.
    static bool SoundsThisFrame(double dspTime);
    GuitarString* StringAt(int index) const;
    static ChordsManager* Chords();
    void SpawnFretNameInfo(Platform::Vector3 position, const FretTouchResult& result);
    void Vibrate(Platform::Vector3 position, const FretTouchResult& result);
    /// The six strings from `start` on the audio clock, one a step apart, then the mute.
    Platform::Task MutedStrum(double start);

    std::array<FretTouchResult, SlotsCount> fretResultArray{};
    std::array<FretTouchResult, SlotsCount> fingeringResultArray{};
    FretTouchResult fretEmptyString;
    std::vector<Platform::Ref<GuitarString>> strings;
    std::vector<Platform::Vector3> stringsTouchPos;
    std::vector<PendingPluck> pendingPlucks;
    Platform::Ref<GuitarAudioManager> guitarAudioManager;
    Platform::Ref<ChordModeGUIManager> chordModeGuiManager;
    const Platform::Template* fretNameInfo = nullptr;
    Platform::Ref<FretNameInfo> spawnedFretNameInfo;
    bool vibrationsEnabled = false;
    bool soundNamesEnabled = false;

    Platform::Connection settingsConnection;
    Platform::Connection activeChordConnection;
    Platform::Connection messageConnection;
    Platform::Connection fretNameConnection;
    Platform::Connection vibrationConnection;
    Platform::Connection setupConnection;
    Platform::Connection variantConnection;
};

} // namespace Quorvel::Guitar
