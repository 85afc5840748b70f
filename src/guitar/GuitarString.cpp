/*
 * Animates one guitar string as a row of points and drives its level in the mixer. InitString has
 * to run first: it picks the chord or solo layout, fills the points and keeps a copy of them at
 * rest; until then the touch methods do nothing. A touch computes a bent shape from that copy, and
 * a task then moves and draws it frame by frame: PullShake while a finger holds the string,
 * StringShake after a pluck or release. Suppression runs beside this as a delay task that starts a
 * fade task, and the StopAllTasks of a touch ends those as well.
 */
#include "guitar/GuitarString.h"

#include "chords/ChordModeCamera.h"
#include "chords/ChordsModeController.h"
#include "guitar/GuitarModel.h"
#include "guitar/NeckMirror.h"
#include "guitar/StringEffect.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/Time.h"
#include "platform/render/LineRenderer.h"
#include "solo/SoloModeCamera.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::Guitar {

namespace {

// One vertex more than CHORD_MODE_POINTS; the extra one carries the overhang past the string's
// end.
constexpr int ChordModeVertices = 16;
constexpr int SoloModeVertices = 50;
// The chord-mode line runs on a little past the string's end, so the string seems to go on under
// the bridge.
constexpr float ChordModeEndOverhang = 0.5f;
constexpr Platform::Vector2 ChordModeTextureScale{0.5f, 1};
constexpr Platform::Vector2 ChordModeTextureOffset{0, 0};
// Points computed beyond each side of the camera's view.
constexpr int ViewMarginPoints = 2;

constexpr float PullHalfLengthFactor = 0.5f;
constexpr float PullWeightDivisor = 35;
// Left of this x (the head end of the neck) the stretch from the string's start to the finger is a
// straight ramp.
constexpr float PullRampBelowX = -15;
constexpr float TrembleDivisor = 130;
constexpr float LargestReleaseOffset = 0.1f;
constexpr float ShakeSpeed = 1.5f;

constexpr float SoloPluckShift = 25;
constexpr float SoloPluckDivisor = 320;
constexpr float ChordPressFactor = 0.66f;
// A pluck within this distance of the string's far end bends more tightly.
constexpr float ChordNearEndDistance = 5;
constexpr float ChordNearShift = 8;
constexpr float ChordNearDivisor = 6;
constexpr float ChordNearAmplitude = 6;
constexpr float ChordFarShift = 14;
constexpr float ChordFarDivisor = 8;
constexpr float ChordFarAmplitude = 7;

constexpr float SuppressDelaySeconds = 0.1f;
constexpr float NormalVolume = 0;
constexpr float FadeStopVolume = -75;
constexpr float FadeTargetVolume = -80;

int Truncate(float value) { return static_cast<int>(value); }

} // namespace

// ----------------------------------------------------------------------------------------- properties

void GuitarString::SetId(int value)
{
    id = value;
    // The strings' volume parameters are taken as consecutive from String0Volume on, so id 3
    // selects String0Volume + 3.
    if (value >= 0 && value <= 5) {
        volumeParameter =
            static_cast<AudioMixerParameters>(static_cast<int>(AudioMixerParameters::String0Volume) + value);
    }
}

// The result is not clamped: an x a step or more left of the start gives a negative index, and one
// far enough past the end gives an index beyond the last point. Pull checks the range before it
// uses the index.
int GuitarString::currentPointIndex(float positionX) const { return Truncate((positionX - startPosition.x) / stepX); }

int GuitarString::firstVisibleMovingPointIndex() const
{
    const auto view = SoloModeCameraView();
    if (!view || isCameraMoving) {
        return firstMovingStringIndex;
    }
    // With the start at x = -30, a step of 1.5 and a view from 0 to 30, the left edge falls on
    // point 20 and the margin makes it 18; the right edge falls on point 40 and becomes 42. The
    // clamp keeps both usable as loop bounds when the view reaches past the string.
    return std::clamp(Truncate((view->x - startPosition.x) / stepX) - ViewMarginPoints, firstMovingStringIndex,
                      movingPointsCount);
}

int GuitarString::lastVisibleMovingPointIndex() const
{
    const auto view = SoloModeCameraView();
    if (!view || isCameraMoving) {
        // The upper bound is exclusive, so the last point is left out and the string's far end
        // stays fixed.
        return movingPointsCount - 1;
    }
    return std::clamp(Truncate((view->x + view->width - startPosition.x) / stepX) + ViewMarginPoints,
                      firstMovingStringIndex, movingPointsCount);
}

std::optional<GuitarString::ViewSpan> GuitarString::SoloModeCameraView() const
{
    auto* camera = soloModeCamera.Get();
    if (!camera) {
        return std::nullopt;
    }
    const auto rect = camera->CameraRect();
    // The points lie along a right-handed neck; a mirrored one has the view's left edge at its right.
    const bool mirrored = NeckMirror::SideOf(GuitarSetup::Current()) < 0;
    // Mirroring negates x, so the view's right edge becomes the left one: a view from 5 to 25
    // covers the points from -25 to -5.
    return ViewSpan{mirrored ? -(rect.x + rect.width) : rect.x, rect.width};
}

bool GuitarString::IsChordModeScene() const
{
    return Platform::Engine::Get().FindObjectOfType<ChordModeCamera>() != nullptr;
}

// ------------------------------------------------------------------------------------------ lifecycle

void GuitarString::Start() { InitString(); }

void GuitarString::OnEnable()
{
    cameraStartConnection = SoloModeCamera::OnCameraStartMoving.Connect(this, &GuitarString::StartCameraMoving);
    cameraStopConnection = SoloModeCamera::OnCameraStopMoving.Connect(this, &GuitarString::StopCameraMoving);
}

void GuitarString::OnDisable()
{
    cameraStartConnection.Reset();
    cameraStopConnection.Reset();
    // Suppress adds this handler directly, without a connection object to reset, so it has to be
    // removed here.
    ChordsModeController::OnPlayString.Remove(this, &GuitarString::PlaySuppressedString);
}

void GuitarString::InitString()
{
    soloModeCamera = Platform::Engine::Get().FindObjectOfType<SoloModeCamera>();
    audioManager = Audio::AudioManager::Instance();
    line = GetGameObject().GetComponent<Platform::LineRenderer>();

    const bool chordMode = IsChordModeScene();
    movingPointsCount = chordMode ? CHORD_MODE_POINTS : SOLO_MODE_POINTS;
    // In solo mode point 0 stays out of every moving range, which pins the string at its start; in
    // chord mode it bends with the others.
    firstMovingStringIndex = chordMode ? 0 : 1;
    if (auto* polyline = line.Get()) {
        polyline->SetPositionCount(chordMode ? ChordModeVertices : SoloModeVertices);
        if (chordMode) {
            // This vertex has no entry in the points, so it is placed once here and redraws leave
            // it alone.
            polyline->SetPosition(ChordModeVertices - 1, endPosition + Platform::Vector3{ChordModeEndOverhang, 0, 0});
            polyline->material.SetTextureScale(ChordModeTextureScale);
            polyline->material.SetTextureOffset(ChordModeTextureOffset);
        }
    }

    const int n = movingPointsCount;
    // n points have n - 1 gaps between them: 15 points over a length of 28 lie 2 apart.
    stepX = (endPosition.x - startPosition.x) / static_cast<float>(n - 1);
    points.clear();
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        points.push_back(
            {startPosition.x + static_cast<float>(i) * stepX,
             startPosition.y + (endPosition.y - startPosition.y) * static_cast<float>(i) / static_cast<float>(n - 1),
             startPosition.z});
        if (auto* polyline = line.Get()) {
            polyline->SetPosition(i, points.back());
        }
    }
    // Pulls, plucks and the decay all measure from this copy, so it must keep the straight shape
    // while the points move.
    initPoints = points;

    // The rest line as y = alpha * x + beta, which needs ends at different x. Ends at (0, 1) and
    // (10, 3) give alpha = 0.2 and beta = 1.
    alpha = (startPosition.y - endPosition.y) / (startPosition.x - endPosition.x);
    beta = startPosition.y - startPosition.x * alpha;

    RedrawLine();
    // The effect comes last because the string works without it: on a missing template
    // stringEffect stays empty and TouchEffect does nothing.
    const auto* model = Platform::Engine::Get().FindObjectOfType<GuitarModel>();
    if (!model || !model->stringEffect) {
        Platform::Log::Error("String effect template not found in GuitarModel");
        return;
    }
    auto& effect = Platform::ObjectPool::Spawn(*model->stringEffect, GetGameObject());
    stringEffect = effect.GetComponent<StringEffect>();
}

// -------------------------------------------------------------------------------------------- shapes

void GuitarString::RedrawLine()
{
    auto* polyline = line.Get();
    if (!polyline) {
        return;
    }
    tmpInt = lastVisibleMovingPointIndex();
    for (int i = firstVisibleMovingPointIndex(); i < tmpInt; ++i) {
        polyline->SetPosition(i, points[static_cast<std::size_t>(i)]);
    }
}

// Puts every moving point back at rest but draws only the visible ones. The others may still show
// an old shape on the line until StartCameraMoving redraws the whole string.
void GuitarString::ResetString()
{
    for (int i = firstMovingStringIndex; i < movingPointsCount; ++i) {
        points[static_cast<std::size_t>(i)] = initPoints[static_cast<std::size_t>(i)];
    }
    RedrawLine();
}

// Computes the bent shape from factorY, which the caller sets first, and draws nothing: the shake
// tasks put the points on the line.
void GuitarString::Pull(Platform::Vector2 touchPosition)
{
    const int first = firstVisibleMovingPointIndex();
    tmpInt = lastVisibleMovingPointIndex();
    const float halfLength = (endPosition.x - startPosition.x) * PullHalfLengthFactor;
    for (int i = first; i < tmpInt; ++i) {
        const auto index = static_cast<std::size_t>(i);
        tmpPoint = points[index];
        // The weight falls with the distance from the finger and is squared below, which rounds
        // the bend. On a string 70 long, halfLength is 35: the point under the finger gets 1 and
        // moves by the full factorY, a point 17.5 away gets 0.5 and moves by a quarter of it, and
        // points 35 or more away stay at rest.
        factorX = std::max(0.0f, halfLength - std::fabs(touchPosition.x - tmpPoint.x)) / PullWeightDivisor;
        tmpPoint.y = initPoints[index].y + factorY * factorX * factorX;
        points[index] = tmpPoint;
    }

    if (touchPosition.x < PullRampBelowX) {
        const int k = currentPointIndex(touchPosition.x);
        // k = 0 would divide by zero; it lies below the first moving point in solo mode anyway.
        if (k >= first && k > 0 && k < movingPointsCount) {
            // The rise is shared out evenly by index. On a level string whose point 4 was lifted
            // by 0.8, each index adds 0.2, so points 1 to 4 end up 0.2, 0.4, 0.6 and 0.8 above
            // rest.
            const float rise = (points[static_cast<std::size_t>(k)].y - startPosition.y) / static_cast<float>(k);
            for (int i = first; i <= k; ++i) {
                const auto index = static_cast<std::size_t>(i);
                points[index].y = initPoints[index].y + rise * static_cast<float>(i);
            }
        }
    }
    lastTouchPosition = touchPosition;
}

float GuitarString::StringPull(Platform::Vector2 touchPosition)
{
    if (points.empty()) {
        return 0;
    }
    if (!pullActive) {
        // The first touch of a pull clears the remains of an earlier shake. pullActive has to be
        // set before PullShake starts, since its loop runs only while the flag is set.
        ResetString();
        StopAllTasks();
        pullActive = true;
        pullShakeTask = StartTask(PullShake());
    } else if (!IsTaskRunning(pullShakeTask)) {
        // Another finger plucked the held string and so ended its trembling, which alone draws a held
        // string: the holding finger takes the drawing back from that pluck's shake.
        StopTask(shakeTask);
        pullShakeTask = StartTask(PullShake());
    }
    yValue = alpha * touchPosition.x + beta;
    // Signed, so that Pull bends the string to the finger's side of the rest line; the caller gets
    // only the size.
    factorY = touchPosition.y - yValue;
    Pull(touchPosition);
    TouchEffect(touchPosition.x);
    return std::fabs(factorY);
}

void GuitarString::Release()
{
    if (points.empty()) {
        return;
    }
    // Cleared before the shake starts, because StringShake ends as soon as it finds the flag set.
    pullActive = false;
    StopAllTasks();
    const float d = lastTouchPosition.y - (alpha * lastTouchPosition.x + beta);
    // However far the finger pulled, the free shake starts from an offset of at most 0.1: -2
    // becomes -0.1, while 0.03 stays 0.03. The sign keeps the shape on the side it was pulled to.
    factorY = (d < 0 ? -1.0f : 1.0f) * std::min(std::fabs(d), LargestReleaseOffset);
    Pull(lastTouchPosition);
    shakeTask = StartTask(StringShake(ShakeSpeed));
}

void GuitarString::SoloModeTouch(Platform::Vector2 touchPosition)
{
    if (points.empty()) {
        return;
    }
    SoloModeStringTouch(touchPosition);
}

void GuitarString::SoloModeStringTouch(Platform::Vector2 touchPosition)
{
    StopAllTasks();
    ResetString();
    tmpInt = lastVisibleMovingPointIndex();
    for (int i = firstVisibleMovingPointIndex(); i < tmpInt; ++i) {
        auto& point = points[static_cast<std::size_t>(i)];
        // The shift puts the touched point part of the way up the sine instead of at its zero: it
        // moves by sin(25 / 320), about 0.078, below rest.
        point.y = initPoints[static_cast<std::size_t>(i)].y -
            std::sin((point.x - touchPosition.x + SoloPluckShift) / SoloPluckDivisor);
    }
    TouchEffect(touchPosition.x);
    shakeTask = StartTask(StringShake(ShakeSpeed));
}

void GuitarString::ChordModeTouch(Platform::Vector2 touchPosition, bool press)
{
    if (points.empty()) {
        return;
    }
    ChordModeStringTouch(touchPosition, press);
}

void GuitarString::ChordModeStringTouch(Platform::Vector2 touchPosition, bool press)
{
    StopAllTasks();
    const float factor = press ? ChordPressFactor : 1.0f;
    const bool nearEnd = std::fabs((endPosition.x - startPosition.x) - touchPosition.x) < ChordNearEndDistance;
    tmpInt = lastVisibleMovingPointIndex();
    for (int i = firstVisibleMovingPointIndex(); i < tmpInt; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const float x = points[index].x;
        // The smaller divisor makes the near-end wave shorter, about 38 units against 50. At the
        // touched point the bend is sin(8 / 6) / 6, about 0.16, near the end and sin(14 / 8) / 7,
        // about 0.14, elsewhere; a press scales the latter to about 0.09.
        const float bend = nearEnd
            ? std::sin((x - touchPosition.x + ChordNearShift) / ChordNearDivisor) / ChordNearAmplitude
            : std::sin((x - touchPosition.x + ChordFarShift) / ChordFarDivisor) / ChordFarAmplitude;
        points[index].y = initPoints[index].y - bend * factor;
    }
    shakeTask = StartTask(StringShake(ShakeSpeed));
    TouchEffect(touchPosition.x);
}

void GuitarString::TouchEffect(float touchX)
{
    if (auto* effect = stringEffect.Get()) {
        effect->Touch(currentPointIndex(touchX));
    }
}

// --------------------------------------------------------------------------------------------- tasks

Platform::Task GuitarString::PullShake()
{
    while (pullActive) {
        // With the finger still, each frame's step undoes the one before, so the trembling does
        // not drift. When the finger moves, Pull computes the shape afresh and the trembling goes
        // on from there.
        pullShakeDirection = -pullShakeDirection;
        tmpInt = lastVisibleMovingPointIndex();
        for (int i = firstVisibleMovingPointIndex(); i < tmpInt; ++i) {
            auto& point = points[static_cast<std::size_t>(i)];
            // The smaller of the two is zero at the string's start and under the finger, so
            // neither spot trembles. With the start at 0 and the finger at 26, the point at 13
            // moves by sin(0.1), just under 0.1. Right of the finger the sine is negative, so that
            // side swings the opposite way.
            const float amplitude = std::min(std::sin((lastTouchPosition.x - point.x) / TrembleDivisor),
                                             (point.x - startPosition.x) / TrembleDivisor);
            point.y += pullShakeDirection * amplitude;
            if (auto* polyline = line.Get()) {
                polyline->SetPosition(i, point);
            }
        }
        co_await Platform::NextFrame{};
    }
}

Platform::Task GuitarString::StringShake(float speed)
{
    float elapsed = 0;
    co_await Platform::NextFrame{};
    isShaking = true;
    while (true) {
        const float dt = Platform::Time::DeltaTime();
        elapsed += dt;
        // The shrinking only brings the points closer to rest, so ResetString sets them exactly
        // there once the time is up or a finger takes hold.
        if (elapsed >= shakeLength || pullActive) {
            isShaking = false;
            ResetString();
            co_return;
        }
        // Flips the displacement from rest and shrinks it by (1 - dt * speed).
        tmpInt = lastVisibleMovingPointIndex();
        for (int i = firstVisibleMovingPointIndex(); i < tmpInt; ++i) {
            const auto index = static_cast<std::size_t>(i);
            auto& point = points[index];
            // Taking away nearly twice the displacement leaves it on the other side and a little
            // smaller. With dt = 0.02 and speed 1.5 the factor is 1.97, so 0.1 above rest becomes
            // 0.097 below it.
            point.y -= (point.y - initPoints[index].y) * (2 - dt * speed);
            if (auto* polyline = line.Get()) {
                polyline->SetPosition(i, point);
            }
        }
        co_await Platform::NextFrame{};
    }
}

// --------------------------------------------------------------------------------------- suppression

void GuitarString::Suppress(bool value)
{
    // Muting a string that is already muted starts the fade over, so repeated muted strokes each
    // sound briefly; releasing one that is not muted changes nothing.
    if (value == isSuppress) {
        if (value) {
            StopSuppression();
            SetVolume(NormalVolume);
            suppressDelayTask = StartTask(SuppressDelay(SuppressDelaySeconds));
        }
        return;
    }
    isSuppress = value;
    if (!value) {
        // The string stays as quiet as the fade left it until chord mode plays it again.
        return;
    }
    // Removed first, so that it is never there twice.
    ChordsModeController::OnPlayString.Remove(this, &GuitarString::PlaySuppressedString);
    StopSuppression();
    // Back to the normal level first, so that the stroke is heard for the delay of 0.1 seconds
    // before the fade begins.
    SetVolume(NormalVolume);
    suppressDelayTask = StartTask(SuppressDelay(SuppressDelaySeconds));
    ChordsModeController::OnPlayString.Add(this, &GuitarString::PlaySuppressedString);
}

void GuitarString::PlaySuppressedString(Platform::Vector3 /*touchPos*/, const FretTouchResult& fret)
{
    if (fret.StringIndex != id) {
        return;
    }
    SetVolume(NormalVolume);
    // While the string is muted the handler stays on for later strokes. After Suppress(false) it
    // has one job left, to bring the level back on the next stroke, and then it removes itself.
    if (!isSuppress) {
        ChordsModeController::OnPlayString.Remove(this, &GuitarString::PlaySuppressedString);
    }
}

void GuitarString::StopSuppression()
{
    // The delay task starts the fade task, so either may be the one running; stopping only one
    // could let an old fade pull down the level just restored.
    StopTask(suppressDelayTask);
    StopTask(suppressFadeTask);
    suppressDelayTask = {};
    suppressFadeTask = {};
}

void GuitarString::SetVolume(float decibels)
{
    if (auto* manager = audioManager.Get()) {
        manager->AudioMixerSetParameter(volumeParameter, decibels);
    }
}

Platform::Task GuitarString::SuppressDelay(float delay)
{
    co_await Platform::Seconds{delay};
    suppressFadeTask = StartTask(SuppressFade());
}

Platform::Task GuitarString::SuppressFade()
{
    while (true) {
        co_await Platform::NextFrame{};
        auto* manager = audioManager.Get();
        // The level is read back from the mixer each frame, so the fade carries on from whatever
        // was set last. SmoothDamp slows down as it nears -80, so the loop stops at -75 instead of
        // waiting for the target. A missing manager or an unreadable parameter also ends the fade.
        if (!manager || !manager->AudioMixerGetParameterValue(volumeParameter, outVolume) ||
            outVolume <= FadeStopVolume) {
            co_return;
        }
        manager->AudioMixerSetParameter(volumeParameter,
                                        Platform::Mathf::SmoothDamp(outVolume, FadeTargetVolume, volumeVelocity,
                                                                    volumeSmoothTime, Platform::Time::DeltaTime()));
    }
}

// ------------------------------------------------------------------------------------- camera hooks

void GuitarString::StartCameraMoving()
{
    // Set before ResetString, because the flag widens the drawn range to all moving points. A
    // shake already under way reads the same range and so draws the whole string by itself from
    // its next step on.
    isCameraMoving = true;
    if (!isShaking) {
        // The whole string, so that parts coming into view are straight.
        ResetString();
    }
}

// The ranges narrow to the camera's view again, now at its new place.
void GuitarString::StopCameraMoving() { isCameraMoving = false; }

} // namespace Quorvel::Guitar
