#pragma once

#include "audio/AudioManager.h"
#include "guitar/FretTouchResult.h"
#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <optional>
#include <vector>

namespace Platform {
class LineRenderer;
}

namespace Quorvel::Guitar {

class SoloModeCamera;
class StringEffect;

/// One string on screen: a row of points between two fixed ends, drawn as a polyline through them. It
/// bends under a pulling finger and trembles while held, shakes with a decaying back-and-forth after a
/// pluck or a release, and returns to its straight rest line. In chord mode it also fades its mixer
/// channel for muted strumming. Only the y of a point ever changes.
class GuitarString : public Platform::Component {
public:
    using AudioMixerParameters = Audio::AudioManager::AudioMixerParameters;

    static constexpr int CHORD_MODE_POINTS = 15;
    static constexpr int SOLO_MODE_POINTS = 50;

    // Set in the scene.
    Platform::Vector3 startPosition;
    Platform::Vector3 endPosition;
    /// A wound bass string: its stripe texture scrolls with the solo-mode camera.
    bool hasStripes = false;

    const std::vector<Platform::Vector3>& Points() const { return points; }

    int Id() const { return id; }
    /// 0 to 5 also choose the string's mixer volume parameter; other values leave it as it is.
    void SetId(int value);

    /// Bends the string towards a finger and returns the finger's distance from the rest line.
    float StringPull(Platform::Vector2 touchPosition);
    /// Lets a pulled string go: it shakes from a small amplitude of the pulled shape.
    void Release();
    /// A solo-mode pluck at the touch.
    void SoloModeTouch(Platform::Vector2 touchPosition);
    /// A chord-mode pluck; a press shakes the string less than a sweep.
    void ChordModeTouch(Platform::Vector2 touchPosition, bool press = false);

    /// The point at that x: (x - start.x) / step, truncated towards zero.
    int currentPointIndex(float positionX) const;
    /// The points to compute and draw: those in the solo-mode camera's view with a margin of two, or
    /// all moving points without a camera or while it scrolls. The range is first <= i < last.
    int firstVisibleMovingPointIndex() const;
    int lastVisibleMovingPointIndex() const;

    /// Mutes (true) or releases (false) the string for chord-mode muted strumming.
    void Suppress(bool value);
    /// Chord-mode playing's play-string handler: restores the normal level when this string is played.
    void PlaySuppressedString(Platform::Vector3 touchPos, const FretTouchResult& fret);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The solo-mode camera's view: left edge and width.
    struct ViewSpan {
        float x = 0;
        float width = 0;
    };

    void InitString();
    void RedrawLine();
    void ResetString();
    void Pull(Platform::Vector2 touchPosition);
    void SoloModeStringTouch(Platform::Vector2 touchPosition);
    void ChordModeStringTouch(Platform::Vector2 touchPosition, bool press);
    void StartCameraMoving();
    void StopCameraMoving();
    std::optional<ViewSpan> SoloModeCameraView() const;
    bool IsChordModeScene() const;
    void TouchEffect(float touchX);
    void SetVolume(float decibels);
    void StopSuppression();

    Platform::Task PullShake();
    Platform::Task StringShake(float speed = 1.5f);
    Platform::Task SuppressDelay(float delay);
    Platform::Task SuppressFade();

    int id = 0;
    AudioMixerParameters volumeParameter = AudioMixerParameters::String0Volume;
    Platform::Ref<Audio::AudioManager> audioManager;
    float outVolume = 0;
    float volumeSmoothTime = 0.2f;
    float volumeVelocity = 0;
    Platform::Ref<Platform::LineRenderer> line;
    std::vector<Platform::Vector3> points;
    std::vector<Platform::Vector3> initPoints;
    float alpha = 0;
    float beta = 0;
    float factorY = 0;
    float factorX = 0;
    float stepX = 0;
    float yValue = 0;
    Platform::Vector3 tmpPoint;
    Platform::Vector2 lastTouchPosition;
    float pullShakeDirection = 1;
    int movingPointsCount = 0;
    int firstMovingStringIndex = 0;
    int tmpInt = 0;
    float shakeLength = 2.5f;
    bool pullActive = false;
    Platform::Ref<StringEffect> stringEffect;
    // Absent in chord mode.
    Platform::Ref<SoloModeCamera> soloModeCamera;
    bool isCameraMoving = false;
    bool isShaking = false;
    bool isSuppress = false;

    Platform::TaskHandle pullShakeTask;
    Platform::TaskHandle shakeTask;
    Platform::TaskHandle suppressDelayTask;
    Platform::TaskHandle suppressFadeTask;

    Platform::Connection cameraStartConnection;
    Platform::Connection cameraStopConnection;
};

} // namespace Quorvel::Guitar
