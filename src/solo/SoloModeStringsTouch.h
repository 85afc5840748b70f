#pragma once

#include "guitar/FretTouchResult.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/input/Touch.h"

#include <map>
#include <optional>
#include <vector>

namespace Platform {
class BoxCollider2D;
class Gesture;
class PanGesture;
class PressGesture;
class ReleaseGesture;
} // namespace Platform

namespace Quorvel::Guitar {

class FretNameInfo;
class GuitarAudioManager;
class GuitarModel;
class GuitarString;

/// Guitar playing on the whole neck: a press plucks the string and fret under each finger; dragging a
/// held string bends it and raises its pitch, dragging along it slides from fret to fret with slide
/// sounds, and dragging off it lets it go, after which the finger plucks each string it enters. The
/// press, pan and release recognizers and the touch area's collider sit on this object, the six strings
/// among its children (top string first).
class SoloModeStringsTouch : public Platform::Component {
public:
    /// Copies the vibration, string-pull, note-name and slide-sound settings.
    void RefreshSettings();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PressedHandler(Platform::Gesture& sender);
    void PanStartedHandler(Platform::Gesture& sender);
    void PannedHandler(Platform::Gesture& sender);
    void PannedCompletedHandler(Platform::Gesture& sender);
    void ReleasedHandler(Platform::Gesture& sender);

    void InitGestures();
    void InitStrings();
    /// The string and fret at the hit: none outside the playable x range or the strings' band.
    std::optional<FretTouchResult> GetCurrentTouchStringResult(const Platform::TouchHit& hit,
                                                               bool includeOutsideAreaTouches = false);
    /// Whether the hit lies within 1.2 string gaps of the pulled string's centre line.
    bool checkIfStillPulled(const Platform::TouchHit& hit, int pulledStringIndex);
    /// Bends string `stringIndex` towards the current hit; the finger's distance from its rest line.
    float PullString(int stringIndex);
    void ReleaseString();
    void ResetSlide();
    void SpawnFretInfo(Platform::Vector3 position, const FretTouchResult& result);
    /// `dspTime`: when on the audio clock, 0 for at once.
    void PlaySound(double dspTime = 0);
    void ReleaseGesturesHandlers();

    struct LastHit {
        Platform::Vector2 point;
        double time = 0;
    };
    struct Crossing {
        Platform::Vector2 point;
        /// How far along the path, 0 at its start and 1 at its end.
        float along = 0;
    };

    /// Plucks the strings the current hit's finger (`touch`) crossed since `from`, each where and when
    /// its straight path crossed it and in that order, then the string under the finger as a drag does.
    /// `ownsSlide`: the finger may move the slide's starting point (no other finger holds a string).
    void PluckCrossed(const Platform::Touch& touch, LastHit from, bool ownsSlide);
    /// Which string's band holds the point: -1 above the band, stringsCount below it.
    int BandIndex(Platform::Vector2 point) const;
    /// Where the straight path from `from` to `to` crosses string `stringIndex`'s centre line.
    std::optional<Crossing> CrossingPoint(Platform::Vector2 from, Platform::Vector2 to, int stringIndex) const;
    /// Whether the report is about the finger that holds the pulled string.
    bool HoldsPull(const Platform::Gesture& sender) const;

    /// The touch's hit on the strings' touch area, or none.
    std::optional<Platform::TouchHit> AreaHit(const Platform::Touch& touch) const;
    /// Total spread between the first and the last string at x.
    float SpreadAt(float x) const;
    GuitarString* StringAt(int index) const;

    const Platform::Template* fretNameInfo = nullptr;
    Platform::Ref<FretNameInfo> spawnedFretNameInfo;
    std::vector<Platform::Ref<GuitarString>> strings;
    int pulledStringIndex = -1;
    int lastPulledPlayed = -1;
    Platform::Ref<GuitarModel> guitarModel;
    Platform::Ref<GuitarAudioManager> guitarAudioManager;
    std::optional<FretTouchResult> fretTouchResult;
    std::optional<Platform::TouchHit> hit2D;
    int stringsCount = 0;
    int tmpInt = 0;
    float yRatio = 0;
    float touchSizeY = 0;
    float startTouchSizeY = 0;
    float stringsRatio = 0;
    float touchAreaStartX = 0;
    float touchAreaEndX = 0;
    float emptyStringTouchEndX = 0;
    Platform::Ref<Platform::PanGesture> panGesture;
    Platform::Ref<Platform::PressGesture> pressGesture;
    Platform::Ref<Platform::ReleaseGesture> releaseGesture;
    float slideLength = 0;
    float slideStartX = 0;
    float slideStartTime = 0;
    int slideStartFretIndex = 0;
    bool isSlidePitchRunning = false;
    float slideVolume = 1;
    bool vibrationsEnabled = false;
    bool stringPullEnabled = false;
    bool soundNamesEnabled = false;
    bool stringSlideSoundsEnabled = false;

    Platform::Ref<Platform::BoxCollider2D> touchArea;
    /// The finger that holds the pulled string; -1 when none.
    int pulledTouchId = -1;
    /// Where and when each finger last hit the area, so that a drag knows which strings it crossed since,
    /// and how fast.
    std::map<int, LastHit> lastHitPoints;
    std::vector<Platform::Touch> pressedTouches;

    Platform::Connection settingsConnection;
    Platform::Connection panStartedConnection;
    Platform::Connection pannedConnection;
    Platform::Connection panCompletedConnection;
    Platform::Connection pressedConnection;
    Platform::Connection releasedConnection;
};

} // namespace Quorvel::Guitar
