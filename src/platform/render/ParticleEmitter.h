#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

#include <SDL.h>

#include <memory>
#include <vector>

namespace Platform {

/// Emits particles at its object's position while playing, `emissionRate` per second on the frame
/// clock. Particles move in the world (they stay behind when the emitter moves), in a random direction
/// within `spreadDegrees` around `direction`, and change size and colour linearly over their life.
/// Stopping ends the emission only: particles already out live out their lifetime.
class ParticleEmitter : public Renderer {
public:
    /// Particles per second while emitting.
    float emissionRate = 10;
    /// Seconds a particle lives.
    float startLifetime = 1;
    /// Units per second, chosen per particle between the two.
    float startSpeedMin = 1;
    float startSpeedMax = 1;
    /// Centre of the directions in the x-y plane, and the width of the fan around it.
    Vector2 direction{0, 1};
    float spreadDegrees = 360;
    /// Added to each particle's velocity every second.
    Vector3 gravity{};
    /// World-unit size at birth and at death.
    float startSize = 0.1f;
    float endSize = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();
    /// The largest number of live particles; emission pauses at it.
    int maxParticles = 1000;
    bool playOnStart = false;
    /// A decoration that holds still while the engine lets ambient effects rest.
    bool ambient = false;
    /// The particles' picture; a soft round dot when unset.
    std::shared_ptr<Texture> texture;

    /// Starts emitting (the count of the next second starts at zero).
    void Play();
    /// Stops emitting; live particles carry on.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Emits `count` particles at once, whether playing or not.
    void Emit(int count);
    bool IsEmitting() const { return emitting_; }
    /// Whether it is emitting or has live particles.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    /// Particles emitted since the component was created.
    long TotalEmitted() const { return totalEmitted_; }

    /// Advances the particles and the emission by `deltaSeconds` (the frame step does this).
    void Simulate(float deltaSeconds);

    Bounds WorldBounds() const override;
    void Draw(RenderDevice& device, const RenderView& view) override;

protected:
    void Start() override;
    void Update() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        float age = 0;
        float lifetime = 1;
    };

    /// Room for maxParticles, so that a running emitter never allocates.
    void Reserve();
    void Spawn(Vector3 position, float age);

    std::vector<Particle> particles_;
    bool emitting_ = false;
    double pending_ = 0;
    long totalEmitted_ = 0;
    Vector3 lastPosition_{};
    bool hasLastPosition_ = false;
    std::shared_ptr<Texture> dot_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace Platform
