/*
 * Keeps a repeating stripe texture lined up with the part of the bass strings in view. Awake
 * collects the striped strings' line renderers, measures the span of one texture width and starts
 * the follow task. The camera's start and stop events then drive that task through the updating
 * and isCameraMoving flags. Each shift changes the shared bassStringMaterial and hands it back to
 * the lines.
 */
#include "solo/SoloModeBassStripes.h"

#include "guitar/GuitarString.h"
#include "guitar/NeckMirror.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "solo/SoloModeCamera.h"

#include <cmath>

namespace Quorvel::Guitar {

void SoloModeBassStripes::Awake()
{
    cameraMain = Platform::Camera::Main();
    if (auto* camera = cameraMain.Get()) {
        cameraTransform = &camera->GetGameObject();
    }
    for (auto* string : Platform::Engine::Get().FindObjectsOfType<GuitarString>(true)) {
        if (!string->hasStripes) {
            continue;
        }
        auto* line = string->GetGameObject().GetComponent<Platform::LineRenderer>();
        if (!line) {
            continue;
        }
        // The first striped string supplies the ends and the material for all of them.
        if (bassStringsList.empty()) {
            lineStartX = string->startPosition.x;
            lineEndX = string->endPosition.x;
            bassStringMaterial = line->material;
        }
        bassStringsList.emplace_back(line);
    }
    if (bassStringsList.empty()) {
        Platform::Log::Error("SoloModeBassStripes: no string with stripes in the scene");
        return;
    }
    // A string as long as the 61.42-unit background gives a span of 20.48 units.
    lineStripesLength = (lineEndX - lineStartX) / SoloModeCamera::backgroundWidth * lineTextureWidth;
    // Three texture widths over the string, so one of them spans L units of it.
    textureOffset = {-1, 0};
    bassStringMaterial.SetTextureOffset(textureOffset);
    bassStringMaterial.SetTextureScale({3, 1});
    ApplyMaterial();
    // The camera's opening glide raises no start event, so the follow begins here; the stop event
    // on its arrival ends it.
    StartUpdateBassStripesPosition();
}

void SoloModeBassStripes::OnEnable()
{
    startMoving_ =
        SoloModeCamera::OnCameraStartMoving.Connect(this, &SoloModeBassStripes::StartUpdateBassStripesPosition);
    stopMoving_ = SoloModeCamera::OnCameraStopMoving.Connect(this, &SoloModeBassStripes::OnCameraStopMoving);
}

void SoloModeBassStripes::OnDisable()
{
    startMoving_.Reset();
    stopMoving_.Reset();
}

void SoloModeBassStripes::OnCameraStopMoving() { isCameraMoving = false; }

void SoloModeBassStripes::ApplyMaterial()
{
    for (auto& string : bassStringsList) {
        if (auto* line = string.Get()) {
            line->material = bassStringMaterial;
        }
    }
}

void SoloModeBassStripes::StartUpdateBassStripesPosition()
{
    // Without a striped string there is nothing to follow.
    if (!updating && !bassStringsList.empty()) {
        // Set before the task starts, so a further start event cannot launch a second one.
        updating = true;
        stripesTask_ = StartTask(UpdateStripes());
    }
}

Platform::Task SoloModeBassStripes::UpdateStripes()
{
    isCameraMoving = true;
    while (isCameraMoving) {
        // A stop event arriving during this wait still leaves one more pass below, which takes in
        // the camera's final position.
        co_await Platform::NextFrame{};
        const auto* camera = cameraMain.Get();
        const auto* placement = cameraTransform.Get();
        if (!camera || !placement) {
            break;
        }
        // Along the strings' own line, which a left-handed neck runs the other way.
        const float x = placement->Position().x * NeckMirror::SideOf(GuitarSetup::Current());
        const float viewWidth = 2 * camera->orthographicSize * camera->Aspect();
        // Moved only when the view's edge reaches the striped span's edge, then centred on the view.
        if (std::fabs(x - lineStripesCenterX) >= (lineStripesLength - viewWidth) / 2) {
            // With a start of -30.71 and a span of 20.48, x = 0 gives about -1, the offset set in
            // Awake, and x = 5 gives about -1.24.
            textureOffset = {(lineStartX + lineStripesLength / 2 - x) / lineStripesLength, 0};
            bassStringMaterial.SetTextureOffset(textureOffset);
            ApplyMaterial();
            lineStripesCenterX = x;
        }
    }
    // Also reached by the break above, so a later start event can begin a new task.
    updating = false;
}

} // namespace Quorvel::Guitar
