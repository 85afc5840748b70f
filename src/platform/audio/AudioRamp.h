#pragma once

namespace Platform {

/// A level that moves linearly to its target over a number of frames; the renderer's voices and its
/// output fade move this way. Audio thread only.
struct AudioRamp {
    float value = 0;
    float target = 0;
    float step = 0;
    int remaining = 0;

    void Snap(float v)
    {
        value = target = v;
        remaining = 0;
    }
    void To(float t, int frames)
    {
        if (t == target) {
            return;
        }
        target = t;
        remaining = frames;
        step = (t - value) / static_cast<float>(frames);
    }
    void Freeze() { Snap(value); }
    bool Moving() const { return remaining > 0; }
    /// Moves on by `frames` (at most `remaining` while it moves); the last one lands on the target exactly.
    void Advance(int frames)
    {
        if (remaining > 0) {
            remaining -= frames;
            value = remaining <= 0 ? target : value + step * static_cast<float>(frames);
            remaining = remaining < 0 ? 0 : remaining;
        }
    }
    /// The value of the next frame, moving on by one.
    float Next()
    {
        Advance(1);
        return value;
    }
};

} // namespace Platform
