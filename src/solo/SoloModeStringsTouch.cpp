#include "solo/SoloModeStringsTouch.h"

#include "app/GameManager.h"
#include "app/Settings.h"
#include "audio/GuitarAudioManager.h"
#include "guitar/FretNameInfo.h"
#include "guitar/GuitarModel.h"
#include "guitar/GuitarString.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Time.h"
#include "platform/device/Device.h"
#include "platform/input/Gesture.h"
#include "platform/input/PanGesture.h"
#include "platform/physics/BoxCollider2D.h"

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
    Settings::OnSettingsChange.Add(this, &SoloModeStringsTouch::RefreshSettings);
}

void SoloModeStringsTouch::OnDisable()
{
    Settings::OnSettingsChange.Remove(this, &SoloModeStringsTouch::RefreshSettings);
}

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
        pan->PanStarted.Add(this, &SoloModeStringsTouch::PanStartedHandler);
        pan->Panned.Add(this, &SoloModeStringsTouch::PannedHandler);
        pan->PanCompleted.Add(this, &SoloModeStringsTouch::PannedCompletedHandler);
    }
    if (auto* press = self.GetComponent<Platform::PressGesture>()) {
        pressGesture = press;
        press->Pressed.Add(this, &SoloModeStringsTouch::PressedHandler);
    }
    if (auto* release = self.GetComponent<Platform::ReleaseGesture>()) {
        releaseGesture = release;
        release->combineTouches = false;
        release->Released.Add(this, &SoloModeStringsTouch::ReleasedHandler);
    }
}

void SoloModeStringsTouch::ReleaseGesturesHandlers()
{
    if (auto* pan = panGesture.Get()) {
        pan->PanStarted.Remove(this, &SoloModeStringsTouch::PanStartedHandler);
        pan->Panned.Remove(this, &SoloModeStringsTouch::PannedHandler);
        pan->PanCompleted.Remove(this, &SoloModeStringsTouch::PannedCompletedHandler);
    }
    if (auto* press = pressGesture.Get()) {
        press->Pressed.Remove(this, &SoloModeStringsTouch::PressedHandler);
    }
    if (auto* release = releaseGesture.Get()) {
        release->Released.Remove(this, &SoloModeStringsTouch::ReleasedHandler);
    }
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
    stringsRatio = n / (n - 1);

    touchAreaStartX = model->nutPositionX - LeftOfNut;
    emptyStringTouchEndX = touchAreaStartX + GuitarModel::emptyStringAreaWidth;
    const auto& wires = model->FretsScreenPositionsX();
    touchAreaEndX = (wires.empty() ? model->nutPositionX : wires.back()) + RightOfLastWire;

    pulledStringIndex = lastPulledPlayed = -1;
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
    return hit;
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

bool SoloModeStringsTouch::checkIfStillPulled(const Platform::TouchHit& hit, int stringIndex)
{
    const float x = hit.point.x;
    if (stringsCount == 0 || !(touchAreaStartX < x && x < touchAreaEndX)) {
        return false;
    }
    const float gap = SpreadAt(x) / static_cast<float>(stringsCount - 1);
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
    pulledStringIndex = lastPulledPlayed = -1;
}

void SoloModeStringsTouch::PlaySound()
{
    if (!fretTouchResult) {
        return;
    }
    if (auto* audio = guitarAudioManager.Get()) {
        audio->Play(*fretTouchResult);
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
    auto& label = Platform::ObjectPool::Spawn(*fretNameInfo, position);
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
    // Copied: the handlers below may start or end touches.
    const auto touches = sender.ActiveTouches();
    for (const auto& touch : touches) {
        hit2D = AreaHit(touch);
        if (!hit2D) {
            continue;
        }
        fretTouchResult = GetCurrentTouchStringResult(*hit2D);
        if (!fretTouchResult) {
            continue;
        }
        ResetSlide();
        const int stringIndex = fretTouchResult->StringIndex;
        if (auto* string = StringAt(stringIndex)) {
            string->SoloModeTouch(hit2D->point.XY());
        }
        if (auto* audio = guitarAudioManager.Get()) {
            audio->ResetPitch(stringIndex);
        }
        PlaySound();
    }
}

void SoloModeStringsTouch::PanStartedHandler(Platform::Gesture& sender)
{
    if (!dynamic_cast<Platform::PanGesture*>(&sender) || sender.ActiveTouches().empty()) {
        return;
    }
    hit2D = AreaHit(sender.ActiveTouches().front());
    if (!hit2D) {
        return;
    }
    fretTouchResult = GetCurrentTouchStringResult(*hit2D);
    if (!fretTouchResult) {
        return;
    }
    slideStartX = hit2D->point.x;
    slideStartTime = Platform::Time::Now();
    // The bend begins; the pitch follows from the first pan step.
    PullString(fretTouchResult->StringIndex);
}

void SoloModeStringsTouch::PannedHandler(Platform::Gesture& sender)
{
    if (!dynamic_cast<Platform::PanGesture*>(&sender) || sender.ActiveTouches().empty()) {
        return;
    }
    hit2D = AreaHit(sender.ActiveTouches().front());
    if (!hit2D) {
        return;
    }
    const float x = hit2D->point.x;
    auto* audio = guitarAudioManager.Get();

    if (pulledStringIndex < 0) {
        // No string held: the dragging finger plucks each string it enters.
        fretTouchResult = GetCurrentTouchStringResult(*hit2D);
        if (!fretTouchResult) {
            return;
        }
        slideStartX = x;
        slideStartTime = Platform::Time::Now();
        const int stringIndex = fretTouchResult->StringIndex;
        if (auto* string = StringAt(stringIndex)) {
            string->SoloModeTouch(hit2D->point.XY());
        }
        if (stringIndex != lastPulledPlayed) {
            lastPulledPlayed = stringIndex;
            PlaySound();
        }
        return;
    }

    if (!checkIfStillPulled(*hit2D, pulledStringIndex) || !stringPullEnabled) {
        ReleaseString();
        return;
    }

    if (stringSlideSoundsEnabled) {
        slideLength = std::fabs(slideStartX - x);
        if (slideLength > SlideStepLength) {
            isSlidePitchRunning = true;
            fretTouchResult = GetCurrentTouchStringResult(*hit2D);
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

void SoloModeStringsTouch::PannedCompletedHandler(Platform::Gesture& sender)
{
    if (!dynamic_cast<Platform::PanGesture*>(&sender)) {
        return;
    }
    if (pulledStringIndex >= 0) {
        ReleaseString();
    }
}

void SoloModeStringsTouch::ReleasedHandler(Platform::Gesture& sender)
{
    if (!dynamic_cast<Platform::ReleaseGesture*>(&sender)) {
        return;
    }
    if (pulledStringIndex >= 0) {
        ReleaseString();
    }
}

} // namespace Quorvel::Guitar
