/*
 * Simulates short-lived particles and draws them as one batch of textured squares. Each Update
 * runs Simulate, which moves the live particles, removes the expired ones and then spawns new ones
 * along the path the emitter took since the last step. Emit spawns directly, without touching the
 * emission clock. Both ways go through Spawn, which enforces maxParticles. Draw only reads the
 * particles, so size and colour are worked out from age each time.
 */
#include "platform/render/ParticleEmitter.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/RenderDevice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Platform {

namespace {

constexpr int DotSide = 32;

std::shared_ptr<Texture> MakeDot()
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(DotSide) * DotSide * 4);
    for (int y = 0; y < DotSide; ++y) {
        for (int x = 0; x < DotSide; ++x) {
            // Takes the pixel's centre into -1 to 1: column 0 gives -0.96875 and column 31 gives
            // 0.96875, so the dot is symmetric.
            const float dx = (static_cast<float>(x) + 0.5f) / DotSide * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / DotSide * 2 - 1;
            const float falloff = Mathf::Clamp01(1 - std::sqrt(dx * dx + dy * dy));
            auto* p = &rgba[(static_cast<std::size_t>(y) * DotSide + x) * 4];
            p[0] = p[1] = p[2] = 255;
            // The square root keeps the middle fuller than a linear fade: a falloff of 0.25 gives
            // alpha 128 rather than 64. Corners lie beyond radius 1 and are clamped to clear.
            p[3] = static_cast<std::uint8_t>(std::lround(std::sqrt(falloff) * 255));
        }
    }
    return Texture::FromPixels(DotSide, DotSide, rgba, "ParticleDot");
}

} // namespace

void ParticleEmitter::Start()
{
    // Room for the most there can be before the first frame that spawns, so that it allocates nothing.
    Reserve();
    if (playOnStart) {
        Play();
    }
}

void ParticleEmitter::Update()
{
    auto& engine = Engine::Get();
    // Returning before Simulate freezes ages, positions and emission together, and asks for no
    // further frame.
    if (ambient && engine.AmbientResting()) {
        return;
    }
    Simulate(Time::DeltaTime());
    // Keeps frames coming while there is something to animate. Once emission has stopped and the
    // last particle is gone, the requests end.
    if (IsAlive()) {
        engine.RequestFrame();
    }
}

void ParticleEmitter::Play()
{
    // Calling Play while already emitting changes nothing, so the fraction of a particle still
    // owed is kept. A real start forgets the last position, so the first particles appear at the
    // emitter and not along a path from an earlier place.
    if (!emitting_) {
        emitting_ = true;
        pending_ = 0;
        hasLastPosition_ = false;
    }
}

void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count)
{
    const Vector3 here = GetGameObject().Position();
    for (int i = 0; i < count; ++i) {
        Spawn(here, 0);
    }
}

void ParticleEmitter::Reserve()
{
    if (particles_.capacity() < static_cast<std::size_t>(std::max(maxParticles, 0))) {
        particles_.reserve(static_cast<std::size_t>(maxParticles));
    }
}

void ParticleEmitter::Spawn(Vector3 position, float age)
{
    // At the limit the particle is dropped, not queued. Simulate has already taken it off
    // pending_, so no burst follows when room returns.
    if (static_cast<int>(particles_.size()) >= maxParticles) {
        return;
    }
    // Emitting before Start, or after maxParticles grew.
    Reserve();
    auto& rng = Engine::Get().Rng();
    const float base = std::atan2(direction.y, direction.x);
    const float half = spreadDegrees * 0.5f * std::numbers::pi_v<float> / 180.0f;
    // With direction (0, 1) and a spread of 60 the angle lies between 60 and 120 degrees. A zero
    // direction counts as +x, since atan2(0, 0) is 0.
    const float angle = base + rng.Range(-half, half);
    const float speed = rng.Range(std::min(startSpeedMin, startSpeedMax), std::max(startSpeedMin, startSpeedMax));
    Particle particle;
    particle.velocity = {std::cos(angle) * speed, std::sin(angle) * speed, 0};
    // Never zero, because Draw divides age by lifetime.
    particle.lifetime = std::max(startLifetime, 1e-3f);
    particle.age = age;
    // A particle born partway through the step has already flown for `age` seconds; gravity is
    // left out of that short stretch.
    particle.position = position + particle.velocity * age;
    particles_.push_back(particle);
    ++totalEmitted_;
}

void ParticleEmitter::Simulate(float deltaSeconds)
{
    if (deltaSeconds < 0) {
        return;
    }
    for (auto& particle : particles_) {
        particle.age += deltaSeconds;
        // Velocity changes before position, so gravity acts within the same step: from rest,
        // gravity -10 over 0.1 s gives velocity -1 and a move of -0.1.
        particle.velocity += gravity * deltaSeconds;
        particle.position += particle.velocity * deltaSeconds;
    }
    // Expired particles go before new ones spawn, which frees their places under maxParticles in
    // this step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    const Vector3 here = GetGameObject().Position();
    if (emitting_ && emissionRate > 0) {
        const Vector3 from = hasLastPosition_ ? lastPosition_ : here;
        pending_ += static_cast<double>(emissionRate) * static_cast<double>(deltaSeconds);
        // The fraction carries over: 10 per second over 0.25 s makes 2.5, so 2 spawn and 0.5 waits
        // for the next step. The tiny addition lets a sum just short of a whole number count as
        // whole, and the clamp below stops the remainder from going negative.
        const int count = static_cast<int>(pending_ + 1e-9);
        pending_ = std::max(0.0, pending_ - count);
        for (int i = 0; i < count; ++i) {
            // Spread this frame's particles along the emitter's path, older ones further back.
            const float t = (static_cast<float>(i) + 1.0f) / static_cast<float>(count);
            const Vector3 at = from + (here - from) * t;
            Spawn(at, deltaSeconds * (1.0f - t));
        }
    }
    // Recorded while stopped as well, so the path always covers a single step.
    lastPosition_ = here;
    hasLastPosition_ = true;
}

Bounds ParticleEmitter::WorldBounds() const
{
    if (particles_.empty()) {
        return {GetGameObject().Position(), {}};
    }
    Vector3 lo = particles_.front().position;
    Vector3 hi = lo;
    for (const auto& p : particles_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
    }
    const float margin = std::max(startSize, endSize) * 0.5f;
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vector3{margin, margin, 0}};
}

void ParticleEmitter::Draw(RenderDevice& device, const RenderView& view)
{
    if (particles_.empty()) {
        return;
    }
    if (!texture && !dot_) {
        dot_ = MakeDot();
    }
    Texture* picture = texture ? texture.get() : dot_.get();
    vertices_.clear();
    indices_.clear();
    const Color tint = color;
    for (const auto& p : particles_) {
        const float t = p.age / p.lifetime;
        const float half = Mathf::Lerp(startSize, endSize, t) * 0.5f * view.PixelsPerUnit();
        if (half <= 0) {
            continue;
        }
        const Color c = Color::Lerp(startColor, endColor, t);
        const SDL_Color sdl = RenderDevice::ToSdl({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
        const Vector2 centre = view.ToPixel(p.position);
        // Indices count from this square's first vertex: the second square uses 4, 5, 6 and 4, 6,
        // 7. Skipped particles add no vertices, so the particle's own number would not do.
        const int base = static_cast<int>(vertices_.size());
        vertices_.push_back({{centre.x - half, centre.y - half}, sdl, {0, 0}});
        vertices_.push_back({{centre.x + half, centre.y - half}, sdl, {1, 0}});
        vertices_.push_back({{centre.x + half, centre.y + half}, sdl, {1, 1}});
        vertices_.push_back({{centre.x - half, centre.y + half}, sdl, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(base + k);
        }
    }
    device.DrawTriangles(picture, vertices_, indices_);
}

} // namespace Platform
