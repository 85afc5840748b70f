#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <array>
#include <vector>

namespace Platform {
class GameObject;
}

namespace Quorvel::Guitar {

class Chord;
class ChordsManager;
class ChordsPanel;
class FingerPosition;
class GuitarModel;

/// The chord screen's small picture of the neck with six finger markers: it shows the chord being
/// played (the active chord; open strings when there is none), or while the chord library is open the
/// chord chosen there, and slides so that the chord's first fret is at the left edge of the view.
class ChordsModeSmallGuitar : public Platform::Component {
public:
    /// The child that holds the six markers, sixth string first.
    static constexpr const char* FingersName = "Fingers";

    /// The world x the picture was last moved to.
    float TargetX() const { return targetX; }

protected:
    void Awake() override;
    void OnEnable() override;
    /// Places the picture again once the chord-mode camera has fitted the view, which it does before
    /// its first frame, after this object was enabled.
    void Start() override;
    void OnDisable() override;
    /// Catches up with a change that no event told of (the library opening or closing, or a library
    /// choice heard before the chords manager heard it).
    void LateUpdate() override;

private:
    static constexpr int MaxFretIndexToMove = 16;

    void RefreshFingersPositions();
    const Chord* ShownChord();
    void ReadCamera();
    void OnCameraFitted();
    void MoveToFret(int index);
    float GetTransformPositionX(int fretIndex);
    Platform::Vector2 CalculateFingerPosition(int stringIndex, int fretIndex);

    std::array<float, 6> startYPositions{1.0f, 0.6f, 0.2f, -0.2f, -0.6f, -1.0f};
    Platform::Vector3 currentPosition;
    Platform::Vector2 fingerPosition;
    Platform::Ref<Platform::GameObject> transform;
    Platform::Ref<Quorvel::Guitar::GuitarModel> guitarModel;
    float targetX = 0;
    float cameraHalfWidth = 0;
    float scaleFactor = 1;
    std::vector<Platform::Ref<FingerPosition>> fingers;
    Guitar::ChordsManager* chordsManager = nullptr;
    Platform::Ref<ChordsPanel> chordsPanel;
    // The chord drawn last (nullptr: open strings), compared only, never read through.
    const Chord* shownChord_ = nullptr;
    bool shownOnce_ = false;

    // Where the view's left edge is: the camera's x less its half-width.
    float viewCentreX_ = 0;
    Platform::Connection libraryChordChange_;
    Platform::Connection activeChordChange_;
    Platform::Connection cameraFitted_;
};

} // namespace Quorvel::Guitar
