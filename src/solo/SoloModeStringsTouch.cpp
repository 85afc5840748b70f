/*
 * Turns touches on the neck into plucked, bent and sliding strings. AreaHit puts a touch in the
 * frame of an unflipped neck, and GetCurrentTouchStringResult finds its string and fret; the
 * handlers keep both answers in hit2D and fretTouchResult, which PlaySound and ResetSlide read and
 * so need up to date. A press plucks, a pan start takes hold of a string, and later pan steps bend
 * it, slide along it or, for a finger that holds none, go to PluckCrossed. pulledStringIndex and
 * pulledTouchId name the one held string and its finger until ReleaseString clears them.
 */
#include "solo/SoloModeStringsTouch.h"

#include "app/GameManager.h"
#include "app/Settings.h"
#include "audio/AudioManager.h"
#include "audio/GuitarAudioManager.h"
#include "guitar/FretNameInfo.h"
#include "guitar/GuitarModel.h"
#include "guitar/GuitarString.h"
#include "guitar/NeckMirror.h"
#include "guitar/SweepRoll.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Guitar {

namespace {

using Names = Settings::SettingsValuesNames;

// The middle of six strings: string i's centre line lies (2.5 - i) gaps above y = 0.
constexpr float StringsMiddle = 2.5f;
// How far, in string gaps, a pulling finger may wander from the pulled string's centre line.
constexpr float PullTolerance = 1.2f;
// Travel along a held string before the slide takes over from the bend.
constexpr float SlideStepLength = 1.5f;
// The factor builds up over a slide: successive fret sounds play at 0.7, 0.49 and 0.343 of full
// volume, until ResetSlide sets it back to 1.
constexpr float SlideVolumeFactor = 0.7f;
// Touches up to this far left of the nut still play the open string.
constexpr float LeftOfNut = 1.0f;
// Touches up to this far right of the last wire still count.
constexpr float RightOfLastWire = 1.0f;
// Frets from here on (beyond the end of the fingerboard) play the open string.
constexpr int FirstUnplayableFret = 20;

} // namespace

// ------------------------------------------------------------------------------------------ lifecycle

void SoloModeStringsTouch::Awake()
{
    if (auto* manager = GameManager::Instance()) {
        guitarAudioManager = &manager->GuitarAudioManager();
    }
}

void SoloModeStringsTouch::Start()
{
    InitGestures();
    InitStrings();
    if (const auto* model = guitarModel.Get()) {
        fretNameInfo = model->fretNameInfo;
    }
}

void SoloModeStringsTouch::OnEnable()
{
    RefreshSettings();
    settingsConnection = Settings::OnSettingsChange.Connect(this, &SoloModeStringsTouch::RefreshSettings);
}

void SoloModeStringsTouch::OnDisable() { settingsConnection.Reset(); }

// The gesture handlers are connected once, in Start, and not in OnEnable, so they stay until the
// object goes.
void SoloModeStringsTouch::OnDestroy() { ReleaseGesturesHandlers(); }

void SoloModeStringsTouch::RefreshSettings()
{
    auto* settings = Settings::Instance();
    if (!settings) {
        return;
    }
    vibrationsEnabled = settings->GetBoolValue(Names::Vibrations);
    stringPullEnabled = settings->GetBoolValue(Names::StringPull);
    soundNamesEnabled = settings->GetBoolValue(Names::FretSoundNames);
    stringSlideSoundsEnabled = settings->GetBoolValue(Names::StringSlideSounds);
}

void SoloModeStringsTouch::InitGestures()
{
    auto& self = GetGameObject();
    touchArea = self.GetComponent<Platform::BoxCollider2D>();
    if (auto* pan = self.GetComponent<Platform::PanGesture>()) {
        panGesture = pan;
        pan->combineTouches = false;
        panStartedConnection = pan->PanStarted.Connect(this, &SoloModeStringsTouch::PanStartedHandler);
        pannedConnection = pan->Panned.Connect(this, &SoloModeStringsTouch::PannedHandler);
        panCompletedConnection = pan->PanCompleted.Connect(this, &SoloModeStringsTouch::PannedCompletedHandler);
    }
    if (auto* press = self.GetComponent<Platform::PressGesture>()) {
        pressGesture = press;
        pressedConnection = press->Pressed.Connect(this, &SoloModeStringsTouch::PressedHandler);
    }
    if (auto* release = self.GetComponent<Platform::ReleaseGesture>()) {
        releaseGesture = release;
        release->combineTouches = false;
        releasedConnection = release->Released.Connect(this, &SoloModeStringsTouch::ReleasedHandler);
    }
}

void SoloModeStringsTouch::ReleaseGesturesHandlers()
{
    panStartedConnection.Reset();
    pannedConnection.Reset();
    panCompletedConnection.Reset();
    pressedConnection.Reset();
    releasedConnection.Reset();
}

void SoloModeStringsTouch::InitStrings()
{
    strings.clear();
    for (auto* child : GetGameObject().Children()) {
        if (auto* string = child->GetComponent<GuitarString>()) {
            strings.emplace_back(string);
        }
    }
    stringsCount = static_cast<int>(strings.size());
    guitarModel = Platform::Engine::Get().FindObjectOfType<GuitarModel>();
    auto* model = guitarModel.Get();
    // A single string has no gap to measure, and n - 1 would divide by zero below. A stringsCount
    // of 0 then works as an off switch: the lookup and checkIfStillPulled both turn touches away.
    if (stringsCount < 2 || !model) {
        Platform::Log::Error("Solo-mode touch needs at least two strings under it and a GuitarModel in the scene");
        stringsCount = 0;
        return;
    }

    const auto& first = *strings.front().Get();
    const auto& last = *strings.back().Get();
    const float n = static_cast<float>(stringsCount);
    startTouchSizeY = (n - 1) * ((first.startPosition.y - last.startPosition.y) / (n - 1));
    yRatio = ((first.endPosition.y - last.endPosition.y) / (first.startPosition.y - last.startPosition.y)) /
        (first.endPosition.x - first.startPosition.x);
    // n strings have n - 1 gaps between them, but each string's band is a full gap wide, so the
    // touch band reaches half a gap beyond the outer strings. For six strings the ratio is 1.2: a
    // spread of 5 gives a band of 6.
    stringsRatio = n / (n - 1);

    touchAreaStartX = model->nutPositionX - LeftOfNut;
    emptyStringTouchEndX = touchAreaStartX + GuitarModel::emptyStringAreaWidth;
    const auto& wires = model->FretsScreenPositionsX();
    touchAreaEndX = (wires.empty() ? model->nutPositionX : wires.back()) + RightOfLastWire;

    pulledStringIndex = lastPulledPlayed = -1;
    pulledTouchId = -1;
    fretTouchResult = FretTouchResult{};
}

// -------------------------------------------------------------------------------------------- lookup

float SoloModeStringsTouch::SpreadAt(float x) const
{
    return startTouchSizeY + yRatio * (x - strings.front().Get()->startPosition.x);
}

GuitarString* SoloModeStringsTouch::StringAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(strings.size())) {
        return nullptr;
    }
    return strings[static_cast<std::size_t>(index)].Get();
}

std::optional<Platform::TouchHit> SoloModeStringsTouch::AreaHit(const Platform::Touch& touch) const
{
    const auto hit = Platform::Gesture::GetHit(touch);
    // Only hits on the strings' own area count; other colliders (buttons over the neck) are not ours.
    if (!hit.isHit2D || !touchArea || hit.collider != touchArea.Get()) {
        return std::nullopt;
    }
    // From here on every point is where a right-handed, unflipped neck has it.
    auto neckHit = hit;
    const auto onNeck = NeckMirror::ToNeck(hit.point.XY(), GuitarSetup::Current());
    neckHit.point = {onNeck.x, onNeck.y, hit.point.z};
    return neckHit;
}

std::optional<FretTouchResult> SoloModeStringsTouch::GetCurrentTouchStringResult(const Platform::TouchHit& hit,
                                                                                 bool includeOutsideAreaTouches)
{
    auto* model = guitarModel.Get();
    if (stringsCount == 0 || !model) {
        return std::nullopt;
    }
    const float x = hit.point.x;
    const float y = hit.point.y;
    if (!includeOutsideAreaTouches && !(touchAreaStartX < x && x < touchAreaEndX)) {
        return std::nullopt;
    }
    touchSizeY = stringsRatio * SpreadAt(x);
    if (!includeOutsideAreaTouches && std::fabs(y) > touchSizeY / 2) {
        return std::nullopt;
    }
    // Counts bands down from the top edge. With six strings and touchSizeY 6, y = 2.5 gives 0.5
    // and so string 0, y = -0.2 gives 3.2 and so string 3, and y = -3 gives 6, which the limit
    // below brings back to 5.
    tmpInt = static_cast<int>((touchSizeY / 2 - y) / touchSizeY * static_cast<float>(stringsCount));
    if (tmpInt < 0) {
        return std::nullopt;
    }
    // The bottom edge of the band belongs to the last string.
    const int stringIndex = std::min(tmpInt, stringsCount - 1);

    int fretIndex = 0;
    if (x >= emptyStringTouchEndX) {
        fretIndex = model->FretIndexAt(x);
        if (fretIndex >= FirstUnplayableFret) {
            fretIndex = 0;
        }
    }
    if (!fretTouchResult) {
        fretTouchResult = FretTouchResult{};
    }
    fretTouchResult->StringIndex = stringIndex;
    fretTouchResult->FretIndex = fretIndex;
    return fretTouchResult;
}

// Unlike the lookup, this also numbers points above and below the strings, so a path from above
// the neck into string 2 runs from -1 to 2 and passes strings 0 and 1. It does not check x.
int SoloModeStringsTouch::BandIndex(Platform::Vector2 point) const
{
    const float size = stringsRatio * SpreadAt(point.x);
    if (point.y > size / 2) {
        return -1;
    }
    if (point.y < -size / 2) {
        return stringsCount;
    }
    // As the lookup: the bottom edge belongs to the last string.
    return std::min(static_cast<int>((size / 2 - point.y) / size * static_cast<float>(stringsCount)), stringsCount - 1);
}

std::optional<SoloModeStringsTouch::Crossing>
SoloModeStringsTouch::CrossingPoint(Platform::Vector2 from, Platform::Vector2 to, int stringIndex) const
{
    // String s's centre line, (n/2 - s - 0.5) gaps above y = 0, is a straight line in x, as is the
    // finger's path: where they meet is one division.
    const float n = static_cast<float>(stringsCount);
    // The string's distance from the middle as a share of the spread, the same at every x. With
    // six strings, string 0 gives 2.5 / 5 = 0.5, string 2 gives 0.1 and string 5 gives -0.5.
    const float place = (n / 2 - static_cast<float>(stringIndex) - 0.5f) / (n - 1);
    const float startX = strings.front().Get()->startPosition.x;
    const auto centreY = [&](float x) { return place * (startTouchSizeY + yRatio * (x - startX)); };
    const float atFrom = from.y - centreY(from.x);
    const float atTo = to.y - centreY(to.x);
    // The path keeps one distance from the line, or has no length, so there is no single meeting
    // point and the division below would be by zero.
    if (atFrom == atTo) {
        return std::nullopt;
    }
    // The distance to the line changes evenly along the path: starting 1 above and ending 3 below
    // gives 1 / (1 + 3) = 0.25. With both ends on one side t falls outside 0 to 1, which
    // PluckCrossed avoids by asking only about strings between the two ends' bands.
    const float t = atFrom / (atFrom - atTo);
    const Platform::Vector2 point{from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
    return Crossing{{point.x, centreY(point.x)}, t};
}

bool SoloModeStringsTouch::checkIfStillPulled(const Platform::TouchHit& hit, int stringIndex)
{
    const float x = hit.point.x;
    if (stringsCount == 0 || !(touchAreaStartX < x && x < touchAreaEndX)) {
        return false;
    }
    const float gap = SpreadAt(x) / static_cast<float>(stringsCount - 1);
    // With a gap of 1, string 2 lies at y = 0.5: a finger at -0.6 is 1.1 away and keeps hold, one
    // at -0.8 is 1.3 away and loses it. The reach is wider than the string's own band, so a string
    // can be bent past its neighbour's line.
    return std::fabs((StringsMiddle - static_cast<float>(stringIndex)) * gap - hit.point.y) <= PullTolerance * gap;
}

// ------------------------------------------------------------------------------------ string actions

float SoloModeStringsTouch::PullString(int stringIndex)
{
    pulledStringIndex = stringIndex;
    auto* string = StringAt(stringIndex);
    return string && hit2D ? string->StringPull(hit2D->point.XY()) : 0.0f;
}

void SoloModeStringsTouch::ResetSlide()
{
    if (!hit2D || !fretTouchResult) {
        return;
    }
    isSlidePitchRunning = false;
    slideStartX = hit2D->point.x;
    slideStartTime = Platform::Time::Now();
    slideVolume = 1;
    slideStartFretIndex = fretTouchResult->FretIndex;
}

void SoloModeStringsTouch::ReleaseString()
{
    ResetSlide();
    if (auto* audio = guitarAudioManager.Get()) {
        audio->ResetPitch(pulledStringIndex);
    }
    if (auto* string = StringAt(pulledStringIndex)) {
        string->Release();
    }
    // Cleared last, because the pitch reset and the release above need the index. With
    // lastPulledPlayed at -1 too, the finger's next step can pluck the very string it let go.
    pulledStringIndex = lastPulledPlayed = -1;
    pulledTouchId = -1;
}

void SoloModeStringsTouch::PlaySound(double dspTime)
{
    if (!fretTouchResult) {
        return;
    }
    if (auto* audio = guitarAudioManager.Get()) {
        // Only the note is given dspTime; the label and the vibration come at once.
        audio->Play(*fretTouchResult, dspTime);
    }
    if (soundNamesEnabled && hit2D) {
        SpawnFretInfo(hit2D->point, *fretTouchResult);
    }
    if (vibrationsEnabled) {
        Platform::Device::Services().Vibrate();
    }
}

void SoloModeStringsTouch::SpawnFretInfo(Platform::Vector3 position, const FretTouchResult& result)
{
    if (!fretNameInfo) {
        return;
    }
    // The position comes in the frame of the unflipped neck that AreaHit made; a second pass
    // through the same mirror puts the label back on the neck as it is shown.
    const auto world = NeckMirror::ToNeck(position.XY(), GuitarSetup::Current());
    auto& label = Platform::ObjectPool::Spawn(*fretNameInfo, Platform::Vector3{world.x, world.y, position.z});
    spawnedFretNameInfo = label.GetComponent<FretNameInfo>();
    if (auto* info = spawnedFretNameInfo.Get()) {
        info->Init(result);
    }
}

// ------------------------------------------------------------------------------------------ handlers

void SoloModeStringsTouch::PressedHandler(Platform::Gesture& sender)
{
    if (!dynamic_cast<Platform::PressGesture*>(&sender)) {
        return;
    }
    // Copied: the handlers below may start or end touches. The copy's storage is kept between presses; a
    // press within a press finds it taken and makes its own.
    auto touches = std::move(pressedTouches);
    touches.assign(sender.ActiveTouches().begin(), sender.ActiveTouches().end());
    for (const auto& touch : touches) {
        hit2D = AreaHit(touch);
        if (!hit2D) {
            continue;
        }
        // Stored before the lookup, so a drag that starts beside the strings still knows where its
        // path began.
        lastHitPoints[touch.id] = {hit2D->point.XY(), touch.time};
        fretTouchResult = GetCurrentTouchStringResult(*hit2D);
        if (!fretTouchResult) {
            continue;
        }
        // The slide belongs to the finger that holds a string; another finger's tap leaves it be.
        if (pulledStringIndex < 0 || touch.id == pulledTouchId) {
            ResetSlide();
        }
        const int stringIndex = fretTouchResult->StringIndex;
        if (auto* string = StringAt(stringIndex)) {
            string->SoloModeTouch(hit2D->point.XY());
        }
        if (auto* audio = guitarAudioManager.Get()) {
            // Undoes a bend left on this string, so the new note starts at its own pitch.
            audio->ResetPitch(stringIndex);
        }
        PlaySound();
    }
    pressedTouches = std::move(touches);
}

void SoloModeStringsTouch::PanStartedHandler(Platform::Gesture& sender)
{
    if (!dynamic_cast<Platform::PanGesture*>(&sender) || sender.ActiveTouches().empty()) {
        return;
    }
    const auto& touch = sender.ActiveTouches().front();
    hit2D = AreaHit(touch);
    if (!hit2D) {
        return;
    }
    lastHitPoints[touch.id] = {hit2D->point.XY(), touch.time};
    fretTouchResult = GetCurrentTouchStringResult(*hit2D);
    if (!fretTouchResult) {
        return;
    }
    if (pulledStringIndex >= 0 && touch.id != pulledTouchId) {
        // One string is bent at a time: the finger that held one lets it go to the new one, so that it
        // does not stay sharp and bent with no finger on it.
        const auto result = fretTouchResult;
        ReleaseString();
        fretTouchResult = result;
    }
    // Only the place and time start over here; slideStartFretIndex keeps the fret that ResetSlide
    // last noted, at a press or in the release above.
    slideStartX = hit2D->point.x;
    slideStartTime = Platform::Time::Now();
    // The bend begins; the pitch follows from the first pan step.
    pulledTouchId = touch.id;
    PullString(fretTouchResult->StringIndex);
}

void SoloModeStringsTouch::PannedHandler(Platform::Gesture& sender)
{
    if (!dynamic_cast<Platform::PanGesture*>(&sender) || sender.ActiveTouches().empty()) {
        return;
    }
    const auto& touch = sender.ActiveTouches().front();
    hit2D = AreaHit(touch);
    // A step that misses the area changes nothing: a held string stays held, and the last stored
    // point is where the path resumes when the finger comes back.
    if (!hit2D) {
        return;
    }
    const float x = hit2D->point.x;
    const auto last = lastHitPoints.find(touch.id);
    // Read before the new point overwrites it. A finger with no earlier point gets a path of no
    // length, which crosses no string.
    const LastHit from = last == lastHitPoints.end() ? LastHit{hit2D->point.XY(), touch.time} : last->second;
    lastHitPoints[touch.id] = {hit2D->point.XY(), touch.time};
    auto* audio = guitarAudioManager.Get();

    if (pulledStringIndex < 0 || touch.id != pulledTouchId) {
        // No string held by this finger: it plucks each string it crosses.
        PluckCrossed(touch, from, pulledStringIndex < 0);
        return;
    }

    // A finger that strays too far loses the string, and with string pull off the first step to
    // get here does the same. Nothing is plucked in this step; the finger's next one goes to
    // PluckCrossed.
    if (!checkIfStillPulled(*hit2D, pulledStringIndex) || !stringPullEnabled) {
        ReleaseString();
        return;
    }

    if (stringSlideSoundsEnabled) {
        // Measured from the last slide step, not from the press: from x = 4 to 5.6 is 1.6, over
        // the limit of 1.5, so the start moves to 5.6 and the next step is due beyond 7.1 or below
        // 4.1.
        slideLength = std::fabs(slideStartX - x);
        if (slideLength > SlideStepLength) {
            // Stays set until ResetSlide, so from the first slide step on the bend and its pitch
            // no longer follow the finger.
            isSlidePitchRunning = true;
            fretTouchResult = GetCurrentTouchStringResult(*hit2D);
            // The comparison is with the fret ResetSlide noted, not the last one sounded: starting
            // at fret 5, steps to 6 and 7 sound those frets, while a step back to 5 brings only
            // the string's slide noise.
            if (fretTouchResult && fretTouchResult->FretIndex != slideStartFretIndex) {
                slideVolume *= SlideVolumeFactor;
                if (audio) {
                    audio->PlayFretsSlide(*fretTouchResult, slideVolume);
                }
                if (auto* string = StringAt(fretTouchResult->StringIndex)) {
                    string->SoloModeTouch(hit2D->point.XY());
                }
                if (soundNamesEnabled) {
                    SpawnFretInfo(hit2D->point, *fretTouchResult);
                }
            }
            const float now = Platform::Time::Now();
            if (audio) {
                audio->PlayStringSlide(slideLength / (now - slideStartTime));
            }
            slideStartX = x;
            slideStartTime = now;
        }
    }

    if (!isSlidePitchRunning) {
        const int stringIndex = pulledStringIndex;
        const float pull = PullString(stringIndex);
        if (audio) {
            audio->SetPitch(stringIndex, pull);
        }
    }
}

void SoloModeStringsTouch::PluckCrossed(const Platform::Touch& touch, LastHit last, bool ownsSlide)
{
    // hit2D is moved to each crossing in turn, because the lookup and the label work from it; this
    // copy puts the finger's real place back afterwards.
    const auto hit = *hit2D;
    const Platform::Vector2 from = last.point;
    const Platform::Vector2 to = hit.point.XY();
    SweepRoll roll(last.time, touch.time, Audio::AudioManager::DspTime());
    // The strings the path went over between two reports, each where and when the path crossed it, in
    // order.
    const int fromBand = BandIndex(from);
    const int toBand = BandIndex(to);
    const int step = toBand > fromBand ? 1 : -1;
    // Both ends are left out: the first band belongs to the earlier report and the last is handled
    // after the loop. Bands 1 to 4 give strings 2 and 3, bands 5 to 2 give 4 and 3. With equal
    // bands s would start past its stop value and run on, hence the first check.
    for (int s = fromBand + step; fromBand != toBand && s != toBand; s += step) {
        if (s < 0 || s >= stringsCount) {
            continue;
        }
        const auto crossing = CrossingPoint(from, to, s);
        if (!crossing) {
            continue;
        }
        hit2D->point = {crossing->point.x, crossing->point.y, 0};
        fretTouchResult = GetCurrentTouchStringResult(*hit2D);
        // The crossing may lie left or right of the playable range, where the lookup finds
        // nothing; one that rounding puts in another string's band is dropped too.
        if (!fretTouchResult || fretTouchResult->StringIndex != s) {
            continue;
        }
        if (auto* string = StringAt(s)) {
            string->SoloModeTouch(crossing->point);
        }
        // A string is not sounded twice in a row within a drag, though its SoloModeTouch is sent
        // either way.
        if (s != lastPulledPlayed) {
            lastPulledPlayed = s;
            PlaySound(roll.DspTimeAt(crossing->along));
        }
    }

    hit2D = hit;
    fretTouchResult = GetCurrentTouchStringResult(*hit2D);
    if (!fretTouchResult) {
        return;
    }
    // While another finger holds a string, the slide's start is that finger's, and moving it would
    // falsify the length and speed measured from it.
    if (ownsSlide) {
        slideStartX = hit.point.x;
        slideStartTime = Platform::Time::Now();
    }
    const int stringIndex = fretTouchResult->StringIndex;
    if (auto* string = StringAt(stringIndex)) {
        string->SoloModeTouch(hit.point.XY());
    }
    if (stringIndex != lastPulledPlayed) {
        lastPulledPlayed = stringIndex;
        // The finger has reached this string by the time of the report.
        PlaySound(roll.DspTimeAt(1));
    }
}

void SoloModeStringsTouch::PannedCompletedHandler(Platform::Gesture& sender)
{
    if (!dynamic_cast<Platform::PanGesture*>(&sender)) {
        return;
    }
    // The end of the pan and the release can both concern the same finger; whichever comes first
    // lets go, and the other finds -1 and does nothing.
    if (pulledStringIndex >= 0 && HoldsPull(sender)) {
        ReleaseString();
    }
}

void SoloModeStringsTouch::ReleasedHandler(Platform::Gesture& sender)
{
    if (!dynamic_cast<Platform::ReleaseGesture*>(&sender)) {
        return;
    }
    if (pulledStringIndex >= 0 && HoldsPull(sender)) {
        ReleaseString();
    }
}

bool SoloModeStringsTouch::HoldsPull(const Platform::Gesture& sender) const
{
    // Only the finger that holds the string lets it go; another finger lifting leaves it held.
    const auto& touches = sender.ActiveTouches();
    // A report that lists no touches counts as the holder's, so the string is not left bent for
    // want of an id.
    return touches.empty() || std::any_of(touches.begin(), touches.end(), [this](const Platform::Touch& touch) {
               return touch.id == pulledTouchId;
           });
}

} // namespace Quorvel::Guitar
