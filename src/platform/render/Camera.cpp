/*
 * Converts between screen pixels and world units for an orthographic view, and finds the main
 * camera. Enabling and disabling a camera adds it to and removes it from a list held by the
 * engine, which Main searches. Both conversions share UnitsPerPixel and read the screen size and
 * the object's position on each call, so nothing has to be refreshed after a resize or move.
 */
#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"

#include <algorithm>
#include <vector>

namespace Platform {

namespace {

/// Enabled cameras in the order they were enabled.
class CameraRegistry : public Service {
public:
    // Plain pointers that own nothing: OnDisable must take a camera out before it is destroyed.
    std::vector<Camera*> cameras;
};

} // namespace

Camera* Camera::Main()
{
    if (!Engine::Exists()) {
        return nullptr;
    }
    for (Camera* camera : Engine::Get().GetService<CameraRegistry>().cameras) {
        if (camera->isMain) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::OnEnable() { Engine::Get().GetService<CameraRegistry>().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(Engine::Get().GetService<CameraRegistry>().cameras, this); }

float Camera::Aspect() const
{
    const auto& screen = Screen::Get();
    return static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
}

int Camera::PixelWidth() const { return Screen::Get().Width(); }

int Camera::PixelHeight() const { return Screen::Get().Height(); }

// The scale comes from the height alone and serves both axes. With orthographicSize 5 and a screen
// 1000 pixels high, one pixel is 0.01 units.
float Camera::UnitsPerPixel() const { return 2.0f * orthographicSize / static_cast<float>(PixelHeight()); }

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const
{
    const Vector3 center = GetGameObject().Position();
    const float unit = UnitsPerPixel();
    // Measured from the screen centre: at 0.01 units per pixel, a pixel 100 to the right of the
    // centre lies 1 unit right of the camera.
    return {center.x + (screen.x - PixelWidth() * 0.5f) * unit, center.y + (screen.y - PixelHeight() * 0.5f) * unit,
            center.z + 10.0f};
}

// Undoes ScreenToWorldPoint in x and y; the depth of the point plays no part.
Vector2 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 center = GetGameObject().Position();
    const float unit = UnitsPerPixel();
    return {(world.x - center.x) / unit + PixelWidth() * 0.5f, (world.y - center.y) / unit + PixelHeight() * 0.5f};
}

Bounds Camera::ViewBounds() const
{
    const Vector3 center = GetGameObject().Position();
    // The second part holds half extents, which is why orthographicSize is not doubled here.
    return {{center.x, center.y, center.z}, {orthographicSize * Aspect(), orthographicSize, 0}};
}

} // namespace Platform
