#pragma once

#include "platform/core/Component.h"
#include "platform/core/Connection.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/render/Material.h"

#include <vector>

namespace Platform {
class Camera;
class GameObject;
class LineRenderer;
} // namespace Platform

namespace Quorvel::Guitar {

/// The wound bass strings share one stripe texture that covers a window of the string around the view;
/// the window is moved along when the view reaches its edge.
class SoloModeBassStripes : public Platform::Component {
public:
    static constexpr float lineTextureWidth = 20.48f;

    /// Starts following the view, unless it already does.
    void StartUpdateBassStripesPosition();

    bool IsUpdating() const { return updating; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnCameraStopMoving();
    void ApplyMaterial();
    Platform::Task UpdateStripes();

    bool updating = false;
    Platform::Vector2 textureOffset;
    Platform::Ref<Platform::Camera> cameraMain;
    float lineStripesLength = 0;
    float lineStripesCenterX = 0;
    float lineStartX = 0;
    float lineEndX = 0;
    Platform::Ref<Platform::GameObject> cameraTransform;
    std::vector<Platform::Ref<Platform::LineRenderer>> bassStringsList;
    Platform::Material bassStringMaterial;
    bool isCameraMoving = false;

    Platform::TaskHandle stripesTask_;
    Platform::Connection startMoving_;
    Platform::Connection stopMoving_;
};

} // namespace Quorvel::Guitar
