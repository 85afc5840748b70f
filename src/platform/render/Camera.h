#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Platform {

/// An orthographic camera looking along +z from its object's position. Its view is 2 x orthographicSize
/// units high and aspect times that wide; the aspect follows the screen.
class Camera : public Component {
public:
    /// The first enabled camera marked main, or nullptr.
    static Camera* Main();

    float orthographicSize = 5;
    bool isMain = true;
    Color backgroundColor = Color::Black();

    /// Width over height of the screen.
    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    /// World units per screen pixel.
    float UnitsPerPixel() const;

    /// Screen pixels (bottom-left origin) to a world point on the camera's plane (z of the camera + 10).
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    /// World point to screen pixels (bottom-left origin).
    Vector2 WorldToScreenPoint(Vector3 world) const;
    /// The world rectangle in view.
    Bounds ViewBounds() const;

protected:
    void OnEnable() final;
    void OnDisable() final;
};

} // namespace Platform
