/*
 * Supplies small value types for positions, colours and boxes, and scalar helpers for clamping,
 * blending and comparing floats. A Vector2 turns into a Vector3 implicitly with z at 0, so flat
 * and spatial code mix freely, while going back takes an explicit XY(). Bounds stores its box as
 * Vector3 values but tests points in the plane only. Both Lerp functions clamp their factor, so
 * they do not extrapolate.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace Platform {

struct Vector2 {
    float x = 0;
    float y = 0;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Exact comparison per component; use Mathf::Approximately on the components where rounding
    // may differ.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) { }
    // Left implicit so that a Vector2 can be passed where a Vector3 is expected.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) { }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o)
    {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vector3& operator-=(Vector3 o)
    {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    /// Component-wise product, as scales combine.
    constexpr Vector3 Scaled(Vector3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

struct Color {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    // Transparent black, not transparent white: halfway from Clear to White is (0.5, 0.5, 0.5,
    // 0.5), so the colour brightens as it fades in.
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// Each channel from `a` towards `b` by `t`, clamped to [0, 1].
    static constexpr Color Lerp(Color a, Color b, float t)
    {
        t = std::clamp(t, 0.0f, 1.0f);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};

/// An axis-aligned box: centre and half extents.
struct Bounds {
    Vector3 center;
    Vector3 extents;
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    Vector3 Size() const { return extents * 2.0f; }
    // Ignores z and counts the edges as inside: with centre x 10 and extent 2, both 8 and 12 pass.
    // A negative extent contains no point.
    bool Contains2D(Vector2 p) const
    {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x && p.y >= center.y - extents.y &&
            p.y <= center.y + extents.y;
    }
};

namespace Mathf {

inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Needs lo <= hi; std::clamp is undefined otherwise.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// From 10 to 20 at t = 0.25 this gives 12.5. At t = 1 rounding may leave the result slightly off
// b.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline bool Approximately(float a, float b)
{
    // The tolerance grows with the larger magnitude: near 1000 it is about 0.001. Once both values
    // are below 0.1 the fixed floor of 1e-7 takes over, which also lets two zeros compare as equal
    // under the strict <.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-7f);
}

/// Critically damped approach of `current` to `target` (Game Programming Gems 4, 1.10). The caller keeps
/// `velocity` between steps. Never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = Infinity);
Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime, float deltaTime,
                   float maxSpeed = Infinity);

} // namespace Mathf

} // namespace Platform
