/*
 * Plays particle effects in a small stepped world and counts what is alive after known times. Play
 * emits the burst at once, while steps add particles at the emission rate, age them and remove the
 * expired ones. Settings are made before Play, and Stop either lets live particles finish or,
 * given true, drops them. The fixture serves the behaviour tests; the last test builds its own
 * worlds to check how much memory an effect takes.
 */
#include <gtest/gtest.h>

#include "platform/particles/ParticleEffect.h"
#include "support/TestWorld.h"

namespace zr::test {
namespace {

class ParticleEffectTest : public ::testing::Test {
  protected:
    ParticleEffectTest() : world(0.1f) {
        effect = &world.world.CreateGameObject("smoke").AddComponent<ParticleEffect>();
        // The steady rate is off and the shortest and longest lifetimes are equal, so a test can
        // predict exact counts and switch on just what it needs.
        effect->emissionRate = 0.0f;
        effect->startLifetime = {0.5f, 0.5f};
    }
    TestWorld world;
    ParticleEffect* effect;
};

TEST_F(ParticleEffectTest, BurstEmitsItsCountOnceUpToTheCap) {
    effect->burstCount = 12;
    effect->Play();
    // The burst is there before any step has run.
    EXPECT_EQ(effect->ParticleCount(), 12);
    world.Step();
    effect->Play();  // already playing (callers play it every step while drifting)
    EXPECT_EQ(effect->ParticleCount(), 12);

    // Clears the live particles too, so the next Play bursts from nothing: 12 are asked for and
    // the cap lets 5 through.
    effect->Stop(true);
    effect->maxParticles = 5;
    effect->Play();
    EXPECT_EQ(effect->ParticleCount(), 5);
}

TEST_F(ParticleEffectTest, ParticlesDieAtTheEndOfTheirLifetime) {
    effect->burstCount = 3;
    effect->duration = 0.2f;
    effect->Play();
    world.Step(4);  // 0.4 s
    EXPECT_EQ(effect->ParticleCount(), 3);
    // The 0.2 s duration is over, but an effect counts as playing while its particles live. The
    // checks at 0.4 and 0.6 s keep clear of the 0.5 s lifetime, where rounding could decide.
    EXPECT_TRUE(effect->IsPlaying());
    world.Step(2);  // 0.6 s
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsPlaying());  // a finished one-shot can be played again
    effect->Play();
    EXPECT_EQ(effect->ParticleCount(), 3);
}

TEST_F(ParticleEffectTest, StopEndsEmissionButLiveParticlesPlayOut) {
    effect->looping = true;
    effect->emissionRate = 20.0f;
    effect->Play();
    world.Step(3);
    const int live = effect->ParticleCount();
    // 0.3 s at 20 a second makes 6; one fewer is accepted for rounding.
    EXPECT_GE(live, 5);
    effect->Stop();
    // After Stop the effect no longer counts as playing, although its particles are still alive.
    EXPECT_FALSE(effect->IsPlaying());
    world.Step();
    EXPECT_GT(effect->ParticleCount(), 0);
    EXPECT_LE(effect->ParticleCount(), live);
    // With the step before, 0.6 s have passed since Stop, longer than the 0.5 s lifetime.
    world.Step(5);
    EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST_F(ParticleEffectTest, OneShotEmitsForItsDurationOnly) {
    effect->duration = 0.55f;
    effect->emissionRate = 10.0f;
    // Particles outlive the 2 s run, so the final count is the total emitted: 0.55 s at 10 a
    // second is 5.5, hence 5 whole particles.
    effect->startLifetime = {10.0f, 10.0f};
    effect->Play();
    world.Step(20);
    EXPECT_EQ(effect->ParticleCount(), 5);
    EXPECT_FALSE(effect->IsEmitting());
}

TEST_F(ParticleEffectTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    effect->burstCount = 1;
    // Without a speed of its own, a particle can change place through the emitter alone.
    effect->startSpeed = {0.0f, 0.0f};
    effect->startLifetime = {5.0f, 5.0f};
    effect->simulationSpace = SimulationSpace::World;
    effect->GetTransform().SetPosition({1, 2, 3});
    effect->Play();
    effect->GetTransform().SetPosition({10, 0, 0});
    world.Step();
    // SimulationToWorld takes the simulation space into account, so the same expression gives the
    // world position in both halves of the test.
    const glm::vec3 world0 =
        glm::vec3(effect->SimulationToWorld() * glm::vec4(effect->Particles()[0].position, 1.0f));
    EXPECT_NEAR(glm::distance(world0, glm::vec3(1, 2, 3)), 0.0f, 1e-4f);

    effect->Stop(true);
    effect->simulationSpace = SimulationSpace::Local;
    effect->Play();
    effect->GetTransform().SetPosition({-4, 0, 0});
    world.Step();
    const glm::vec3 world1 =
        glm::vec3(effect->SimulationToWorld() * glm::vec4(effect->Particles()[0].position, 1.0f));
    EXPECT_NEAR(glm::distance(world1, glm::vec3(-4, 0, 0)), 0.0f, 1e-4f);
}

TEST_F(ParticleEffectTest, ColourAndSizeFollowTheirLife) {
    effect->burstCount = 1;
    effect->startLifetime = {1.0f, 1.0f};
    effect->startSize = {2.0f, 2.0f};
    effect->sizeOverLife = {1.0f, 0.0f};
    effect->colorOverLife.alphaKeys = {{1.0f, 0.0f}, {0.0f, 1.0f}};
    effect->Play();
    // 0.5 s is half of the 1 s life: the size is 2 * 0.5 = 1 and the alpha is midway between 1 and
    // 0.
    world.Step(5);
    const Particle& p = effect->Particles().at(0);
    EXPECT_NEAR(p.size, 1.0f, 1e-4f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-4f);
}

// Room is taken when the scene is built, for as many particles as the settings can ever have
// alive and no more: playing never reallocates, and a one-shot burst holds only its burst.
TEST(ParticleEffectRoom, BuiltEffectsPlayWithoutGrowing) {
    struct Case {
        const char* name;
        bool looping;
        int burst;
        float rate, duration, lifetime;
        int cap;
        float frame;  // seconds
        std::size_t mostRoom;
    };
    // The burst of 30 stays below its cap of 40. A loop of 0.1 s with a 0.45 s life has five
    // bursts alive at once, and 24 allows for a sixth. The 0.15 s frame is longer than the loop,
    // so one frame can hold more than one burst.
    const Case cases[] = {
        {"one-shot burst", false, 30, 0.0f, 0.5f, 0.9f, 40, 0.02f, 30},
        {"looping bursts", true, 4, 0.0f, 0.1f, 0.45f, 100, 0.05f, 24},
        {"looping bursts, long frames", true, 4, 0.0f, 0.1f, 0.45f, 100, 0.15f, 24},
        {"steady rate", true, 0, 25.0f, 1.0f, 0.8f, 40, 0.05f, 40},
    };
    for (const Case& c : cases) {
        TestWorld world(c.frame);
        // The settings are made between BeginBuild and EndBuild, so they are known by the time the
        // room is measured.
        world.world.BeginBuild();
        auto& effect = world.world.CreateGameObject(c.name).AddComponent<ParticleEffect>();
        effect.looping = c.looping;
        effect.burstCount = c.burst;
        effect.emissionRate = c.rate;
        effect.duration = c.duration;
        effect.startLifetime = {c.lifetime * 0.5f, c.lifetime};
        effect.maxParticles = c.cap;
        world.world.EndBuild();
        // The address changes if the storage is reallocated, which makes it a test for growth. The
        // capacity check below catches the opposite mistake of taking too much.
        const Particle* room = effect.Particles().data();
        effect.Play();
        world.Step(10);
        EXPECT_GT(effect.ParticleCount(), 0) << c.name;
        world.Step(50);
        EXPECT_EQ(effect.Particles().data(), room) << c.name << " grew while playing";
        EXPECT_LE(effect.Particles().capacity(), c.mostRoom) << c.name;
    }
}

}  // namespace
}  // namespace zr::test
