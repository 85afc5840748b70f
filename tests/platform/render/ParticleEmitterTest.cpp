/*
 * Counts the particles an emitter makes, keeps and moves as the engine runs at 60 frames a second.
 * Play and Stop control the steady stream, while Emit adds particles directly without needing
 * Play. TotalEmitted only grows, whereas ParticleCount falls as lifetimes of half a second, 30
 * frames, run out.
 */
#include "platform/render/ParticleEmitter.h"
#include "platform/core/GameObject.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

namespace ParticleEmitterTest {
namespace {

using namespace Platform;

class ParticleEmitterTest : public TestSupport::EngineFixture {
protected:
    void SetUp() override
    {
        auto& object = Scene().CreateRoot("effect");
        emitter = &object.AddComponent<ParticleEmitter>();
        emitter->startLifetime = 0.5f;
        Frames(1);
    }
    ParticleEmitter* emitter = nullptr;
};

TEST_F(ParticleEmitterTest, EmitsItsRatePerSecondOnTheFrameClock)
{
    // None of these rates gives a whole number per frame (70 / 60 is about 1.17), so the fraction
    // must carry over from frame to frame. At 7.5 a second only 7 whole particles are due.
    for (float rate : {70.0f, 150.0f, 7.5f}) {
        emitter->emissionRate = rate;
        const long before = emitter->TotalEmitted();
        emitter->Play();
        Frames(60);
        EXPECT_EQ(emitter->TotalEmitted() - before, static_cast<long>(rate)) << rate << " per second";
        emitter->Stop();
        // Twice the lifetime, so the particles of one rate are gone before the next one starts.
        Frames(60);
    }
}

TEST_F(ParticleEmitterTest, ChangingTheRateWhileEmittingTakesEffectAtOnce)
{
    emitter->emissionRate = 70;
    emitter->Play();
    Frames(30);
    emitter->emissionRate = 150;
    Frames(30);
    // Half a second at each rate: 70 / 2 = 35 and 150 / 2 = 75.
    EXPECT_EQ(emitter->TotalEmitted(), 35 + 75);
}

TEST_F(ParticleEmitterTest, ParticlesLiveOutTheirLifetimeAfterAStop)
{
    emitter->emissionRate = 60;
    emitter->Play();
    Frames(30);
    emitter->Stop();
    EXPECT_FALSE(emitter->IsEmitting());
    const int alive = emitter->ParticleCount();
    // One particle a frame makes 30, as many frames as a lifetime lasts, so the oldest may already
    // be at their end; hence 28 and not 30.
    EXPECT_GE(alive, 28);
    EXPECT_TRUE(emitter->IsAlive());
    Frames(15); // a quarter second: the older half have died
    EXPECT_GT(emitter->ParticleCount(), 0);
    EXPECT_LT(emitter->ParticleCount(), alive);
    EXPECT_EQ(emitter->TotalEmitted(), 30) << "nothing new after the stop";
    // Now 31 frames after the stop, one more than a lifetime, so even the last particle has
    // expired.
    Frames(16);
    EXPECT_EQ(emitter->ParticleCount(), 0);
    EXPECT_FALSE(emitter->IsAlive());
}

TEST_F(ParticleEmitterTest, ParticlesStayInTheWorldWhenTheEmitterMoves)
{
    // With no speed, only being carried along by the emitter could move the particle away from x
    // 0.
    emitter->startSpeedMin = emitter->startSpeedMax = 0;
    emitter->Emit(1);
    emitter->GetGameObject().SetPosition({5, 0, 0});
    Frames(1);
    const Bounds bounds = emitter->WorldBounds();
    EXPECT_NEAR(bounds.center.x, 0, 1e-4);
}

TEST_F(ParticleEmitterTest, MovesAtItsSpeedAndKeepsUnderItsLimit)
{
    emitter->startSpeedMin = emitter->startSpeedMax = 2;
    emitter->direction = {1, 0};
    emitter->spreadDegrees = 0;
    // Particles without size leave the bounds as just the particle's position, so the centre reads
    // as how far it went: 2 * 15 / 60 = 0.5.
    emitter->startSize = emitter->endSize = 0;
    emitter->Emit(1);
    Frames(15);
    EXPECT_NEAR(emitter->WorldBounds().center.x, 0.5f, 1e-3);

    emitter->maxParticles = 3;
    emitter->Emit(10);
    // The first particle, a quarter second old, still lives and counts toward the limit, so only
    // two of the ten are added.
    EXPECT_EQ(emitter->ParticleCount(), 3);
}

} // namespace
} // namespace ParticleEmitterTest
