/*
 * Places a miniature guitar neck and its finger markers for the current chord. Enabling, the first
 * frame, a camera fit and both chord events all end in one refresh, and a per-frame check repeats
 * it when the chord to show differs from the one drawn last. The refresh picks the chord, turns it
 * into frets, slides the neck, then hides or places each marker. The slide uses the cached scale
 * and camera values, so these must be read before a refresh.
 */
#include "chords/ChordsModeSmallGuitar.h"

#include "chords/ChordVoicings.h"

#include "app/GameManager.h"
#include "chords/ChordModeCamera.h"
#include "chords/ChordsManager.h"
#include "chords/ChordsPanel.h"
#include "guitar/FingerPosition.h"
#include "guitar/GuitarModel.h"
#include "guitar/GuitarSetup.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cstddef>

namespace Quorvel::Guitar {

void ChordsModeSmallGuitar::Awake()
{
    if (auto* manager = GameManager::Instance()) {
        chordsManager = &manager->ChordsManager();
    }
    transform = &GetGameObject();
    guitarModel = Platform::Engine::Get().FindObjectOfType<Quorvel::Guitar::GuitarModel>();
    chordsPanel = Platform::Engine::Get().FindObjectOfType<ChordsPanel>(true);
    currentPosition = GetGameObject().Position();
    GetGameObject().SetPosition(currentPosition);
    if (auto* holder = GetGameObject().Find(FingersName)) {
        // Child order decides the string: the marker at index s later takes fret s. Children
        // without the component take no index.
        for (auto* child : holder->Children()) {
            if (auto* finger = child->GetComponent<FingerPosition>()) {
                fingers.emplace_back(finger);
            }
        }
    }
}

void ChordsModeSmallGuitar::OnEnable()
{
    scaleFactor = GetGameObject().LocalScale().x;
    ReadCamera();
    libraryChordChange_ =
        ChordsManager::OnLibaryChordChange.Connect(this, &ChordsModeSmallGuitar::RefreshFingersPositions);
    activeChordChange_ =
        ChordsManager::OnActiveChordChange.Connect(this, &ChordsModeSmallGuitar::RefreshFingersPositions);
    cameraFitted_ = ChordModeCamera::OnCameraFitted.Connect(this, &ChordsModeSmallGuitar::OnCameraFitted);
    // Chord events raised while disabled were not heard, so the picture is rebuilt here.
    RefreshFingersPositions();
}

void ChordsModeSmallGuitar::OnCameraFitted()
{
    // A new view moves the left edge even when the chord is the same, which the check in
    // LateUpdate would not notice.
    ReadCamera();
    RefreshFingersPositions();
}

void ChordsModeSmallGuitar::Start()
{
    ReadCamera();
    RefreshFingersPositions();
}

void ChordsModeSmallGuitar::ReadCamera()
{
    // Without a main camera the earlier values stay. Size 5 and aspect 1.6 give a half-width of 8.
    if (const auto* camera = Platform::Camera::Main()) {
        cameraHalfWidth = camera->orthographicSize * camera->Aspect();
        viewCentreX_ = camera->GetGameObject().Position().x;
    }
}

void ChordsModeSmallGuitar::OnDisable()
{
    libraryChordChange_.Reset();
    activeChordChange_.Reset();
    cameraFitted_.Reset();
}

void ChordsModeSmallGuitar::LateUpdate()
{
    // A null chord is a valid picture, so the flag, not the pointer, tells that nothing has been
    // drawn yet.
    if (!shownOnce_ || ShownChord() != shownChord_) {
        RefreshFingersPositions();
    }
}

const Chord* ChordsModeSmallGuitar::ShownChord()
{
    if (!chordsManager) {
        return nullptr;
    }
    // Looked up again for as long as no panel has been found.
    if (!chordsPanel) {
        chordsPanel = Platform::Engine::Get().FindObjectOfType<ChordsPanel>(true);
    }
    const auto* panel = chordsPanel.Get();
    return panel && panel->IsOpen() ? chordsManager->ActiveLibaryChord() : chordsManager->ActiveChord();
}

void ChordsModeSmallGuitar::RefreshFingersPositions()
{
    const Chord* chord = ShownChord();
    shownChord_ = chord;
    shownOnce_ = true;
    // No chord sounds the open strings, and that is what the picture shows; a chord shows as the tuning
    // and capo voice it.
    const Chord::Positions frets = chord ? ChordVoicings::PositionsFor(*chord) : Chord::Positions{};
    MoveToFret(chord ? ChordVoicings::FirstFretIndex(frets) : 0);
    // A string stopped by the capo is played open: the capo is drawn, not a finger.
    const int capo = GuitarSetup::Get(GuitarSetup::Current(), GuitarSetup::Value::Capo);
    for (std::size_t s = 0; s < fingers.size() && s < frets.size(); ++s) {
        auto* finger = fingers[s].Get();
        if (!finger) {
            continue;
        }
        const int fret = frets[s];
        // With the capo at 3, a string at fret 3 gets no marker and one at fret 5 does. Muted
        // strings (-1) are hidden too.
        if (fret <= 0 || fret <= capo) {
            finger->Hide();
        } else {
            finger->SetUp(static_cast<int>(s), CalculateFingerPosition(static_cast<int>(s), fret));
        }
    }
}

void ChordsModeSmallGuitar::MoveToFret(int index)
{
    // Stored even when there is no object to move. Fret 19 slides the neck as fret 16 does.
    targetX = GetTransformPositionX(std::clamp(index, 0, MaxFretIndexToMove));
    auto* placement = transform.Get();
    if (!placement) {
        return;
    }
    // Read afresh so that only x changes.
    currentPosition = placement->Position();
    currentPosition.x = targetX;
    placement->SetPosition(currentPosition);
}

float ChordsModeSmallGuitar::GetTransformPositionX(int fretIndex)
{
    auto* model = guitarModel.Get();
    if (!model) {
        // Without a model the neck stays where it was last sent.
        return targetX;
    }
    // Wire n is at index n - 1, so fret 5 gives index 3, wire 4, the one that begins that fret's
    // space. Frets 0 and 1 go negative and use the nut.
    const int k = fretIndex - 2;
    // The view's left edge: on screens wider than the picture the chord-mode camera stands right of 0.
    const float left = viewCentreX_ - cameraHalfWidth;
    if (k < 0) {
        return left - model->nutPositionX * scaleFactor - 0.25f;
    }
    const float wire = model->FretsScreenPositionsX().at(static_cast<std::size_t>(k));
    // Wires 1 to 3 end up 0.15 beyond the left edge, later ones exactly on it.
    return k < 3 ? left - wire * scaleFactor - 0.15f : left - wire * scaleFactor;
}

Platform::Vector2 ChordsModeSmallGuitar::CalculateFingerPosition(int stringIndex, int fretIndex)
{
    auto* model = guitarModel.Get();
    const float y = startYPositions.at(static_cast<std::size_t>(stringIndex)) * 2;
    float x = 0;
    if (model && fretIndex < 2) {
        x = model->nutPositionX + model->firstFretLength * 0.5f;
    } else if (model) {
        const auto& wires = model->FretsScreenPositionsX();
        // A fret beyond the last wire is not on this neck: it is shown on the last fret.
        const int last = static_cast<int>(wires.size());
        const auto wireAt = [&](int n) { return wires.at(static_cast<std::size_t>(std::clamp(n, 1, last) - 1)); };
        // Fret 5 lies midway between wires 4 and 5.
        x = (wireAt(fretIndex) + wireAt(fretIndex - 1)) * 0.5f;
    }
    fingerPosition = {x, y};
    return fingerPosition;
}

} // namespace Quorvel::Guitar
