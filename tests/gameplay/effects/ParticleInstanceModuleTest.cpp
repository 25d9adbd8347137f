/*
 * Checks what a particle module's start and lifetime values do to single particles. Most tests put
 * particles with chosen seeds and ages into a playing system, step the engine by whole frames and
 * read the particles back; others call a provider's Evaluate directly, which needs no frame at
 * all. A particle's age decides whether start values reach it, and its seed decides where between
 * two constants its value lies. The last test applies the same two inputs to effect templates and
 * uses Evaluate to work out the velocity expected after a step.
 */
#include "gameplay/effects/ParticleInstanceModule.h"

#include "engine/assets/Resources.h"
#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"
#include "support/VectorNear.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {
using Engine::MinMaxCurve;
using Engine::Particle;
using Engine::ParticleSystem;
using Engine::Vector3;
using Kestro::Skyrondel::Effects::ParticleSystemExtensions::Context;
using Kestro::Skyrondel::Effects::ParticleSystemExtensions::ParticleInstanceModule;
using Kestro::Skyrondel::Effects::ParticleSystemExtensions::RotationProvider;
using Kestro::Skyrondel::Effects::ParticleSystemExtensions::VelocityProvider;

// One sixteenth of a second is exact in binary, so adding up frames brings no rounding into ages
// and lifetimes.
constexpr float Frame = 0.0625f;

class ParticleInstanceModuleTest : public ::testing::Test {
protected:
    // A playing system that emits nothing by itself and whose particles do not move.
    ParticleSystem& MakeSystem() {
        auto* system = Engine::GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
        system->main.startSpeed = 0.0f;
        system->main.startLifetime = 10.0f;
        system->emission.rateOverTime = 0.0f;
        system->Play();
        return *system;
    }
    static ParticleInstanceModule& AddModule(ParticleSystem& system) {
        return *system.GetGameObject()->AddComponent<ParticleInstanceModule>();
    }
    // Age is not stored in a particle: it is the start lifetime minus the remaining one. Born(2,
    // 1.0f) has 9 of its 10 s left, so it is 1 s old, or 0.1 of its life.
    static Particle Born(std::uint32_t seed, float age = 0) {
        Particle p;
        p.startLifetime = 10;
        p.remainingLifetime = 10 - age;
        p.randomSeed = seed;
        return p;
    }
    // Returns a copy taken at the time of the call. Call it again after each step, because an
    // earlier result keeps the old values.
    static std::vector<Particle> Live(const ParticleSystem& system) {
        return {system.Particles().begin(), system.Particles().end()};
    }
    // Each axis gets one constant, so neither the age nor the seed of a particle can alter the
    // result; only the context can.
    static void Activate(RotationProvider& provider, Vector3 value, Context context) {
        provider.active = true;
        provider.x = value.x;
        provider.y = value.y;
        provider.z = value.z;
        provider.context = context;
    }
};

TEST_F(ParticleInstanceModuleTest, ANewbornTakesTheStartRotationOnItsFirstFrameAndAnOlderParticleDoesNot) {
    ParticleSystem& system = MakeSystem();
    auto& module = AddModule(system);
    Activate(module.startRotation, {0, 0, 90}, Context::World);
    // The two differ in what counts here, their age: the first is 0 s old at the step, the second
    // already 1 s, so only the first may be turned.
    const std::vector<Particle> particles{Born(1), Born(2, 1.0f)};
    system.SetParticles(particles);

    TestSupport::StepFrames(1, Frame);

    const auto live = Live(system);
    ASSERT_EQ(live.size(), 2u);
    TestSupport::ExpectNear(live[0].rotation3D, {0, 0, 90});
    TestSupport::ExpectNear(live[1].rotation3D, {0, 0, 0});
}

TEST_F(ParticleInstanceModuleTest, TwoConstantsGiveEachParticleItsOwnSpeedForItsWholeLife) {
    ParticleSystem& system = MakeSystem();
    auto& module = AddModule(system);
    module.velocityOverLifeTime.active = true;
    module.velocityOverLifeTime.y = MinMaxCurve::Between(1, 3);
    module.velocityOverLifeTime.context = Context::World;
    // The seed divided by 2^32 is the place between the two constants. Seed 0 gives 0, so 1 + 0 *
    // 2 = 1; seed 0x80000000 gives 0.5, so 1 + 0.5 * 2 = 2.
    const std::vector<Particle> particles{Born(0), Born(0x80000000u)};
    system.SetParticles(particles);

    // Repeating the check over five frames shows that the value is neither drawn again nor added
    // to the last frame's velocity.
    for (int frame = 0; frame < 5; ++frame) {
        TestSupport::StepFrames(1, Frame);
        const auto live = Live(system);
        ASSERT_EQ(live.size(), 2u);
        EXPECT_FLOAT_EQ(live[0].velocity.y, 1);
        EXPECT_FLOAT_EQ(live[1].velocity.y, 2);
    }
}

TEST_F(ParticleInstanceModuleTest, ARotationOverLifetimeInTheParticlesFrameSpinsEachFrameWhileTheSystemPlays) {
    ParticleSystem& system = MakeSystem();
    auto& module = AddModule(system);
    Activate(module.rotationOverLifetime, {0, 0, 15}, Context::Particle);
    const std::vector<Particle> particles{Born(7, 1.0f)};
    system.SetParticles(particles);

    // The value is added once a frame and not scaled by the frame's length: 4 * 15 = 60 degrees.
    // As a rate per second it would give only 3.75 in this quarter second.
    TestSupport::StepFrames(4, Frame);
    EXPECT_NEAR(Live(system).front().rotation3D.z, 60, 1e-3f);

    // A paused system must leave its particles alone, so two more frames may not add another 30
    // degrees.
    system.Pause();
    TestSupport::StepFrames(2, Frame);
    EXPECT_NEAR(Live(system).front().rotation3D.z, 60, 1e-3f);
}

TEST_F(ParticleInstanceModuleTest, EachContextPutsTheValueIntoItsFrameOfReference) {
    ParticleSystem& system = MakeSystem();
    auto& module = AddModule(system);
    Engine::Transform& transform = system.GetTransform();
    // Position, turn and scale all differ from their neutral values, so that the four contexts
    // give four different velocities and a skipped part of the transform shows up.
    transform.SetPosition({1, 2, 0});
    transform.SetEulerAngles({0, 0, 90});
    transform.SetLocalScale({2, 2, 2});
    Particle particle = Born(0);
    // The particle has the same 90 degree turn as the system. Rotations simply add, 10 + 90 = 100,
    // for both the Particle and the System context; SystemInverse subtracts instead, 10 - 90 =
    // -80.
    particle.rotation3D = {0, 0, 90};

    struct Case {
        Context context;
        Vector3 rotation;
        Vector3 velocity;
    };
    // The value (1, 0, 10) as a rotation, and (1, 0, 0) as a velocity.
    const Case cases[] = {
        {Context::Particle, {1, 0, 100}, {0, 1, 0}},
        {Context::System, {1, 0, 100}, {-1, 0, 0}},      // (1, 0) back through the system: 2 below, 1 left of it, halved
        {Context::SystemInverse, {1, 0, -80}, {0, 2, 0}}, // turned and scaled, not moved
        {Context::World, {1, 0, 10}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.context));
        // Both providers are copied from the module, so a case can change them without touching
        // the module or the next case.
        RotationProvider rotation = module.startRotation;
        Activate(rotation, {1, 0, 10}, c.context);
        VelocityProvider velocity = module.startVelocity;
        velocity.active = true;
        velocity.x = 1.0f;
        velocity.context = c.context;
        TestSupport::ExpectNear(rotation.Evaluate(0, 0, particle), c.rotation);
        TestSupport::ExpectNear(velocity.Evaluate(0, 0, particle), c.velocity);
    }
}

TEST_F(ParticleInstanceModuleTest, AnInactiveProviderOrAnUnknownContextRefusesToEvaluate) {
    // Providers built on their own start out inactive, which is the state the first two checks
    // need.
    RotationProvider rotation;
    VelocityProvider velocity;
    const Particle particle = Born(0);
    try {
        rotation.Evaluate(0, 0, particle);
        // Reached only when nothing was thrown. FAIL also leaves the test, so the later checks are
        // then not run.
        FAIL();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "RotationProvider wasn't active");
    }
    try {
        velocity.Evaluate(0, 0, particle);
        FAIL();
    } catch (const Engine::InvalidOperationException& e) {
        EXPECT_STREQ(e.what(), "Vectorprovider wasn't active");
    }
    // Set active first, so that the refusal seen next can come only from the context and not from
    // the inactive state.
    velocity.active = true;
    velocity.context = static_cast<Context>(7);
    try {
        velocity.Evaluate(0, 0, particle);
        FAIL();
    } catch (const Engine::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "context");
    }
}

TEST_F(ParticleInstanceModuleTest, CopyEditorValuesTakesTheSystemsOwnModules) {
    ParticleSystem& system = MakeSystem();
    system.main.startSpeed = 4.0f;
    system.main.startRotation = 30.0f;
    system.velocityOverLifetime.enabled = true;
    system.velocityOverLifetime.x = 2.0f;
    auto& module = AddModule(system);

    module.CopyEditorValues();

    // The system's single numbers have to land on one axis each: the speed on y and the rotation
    // on z. The rotation keeps its number, 30, without a change of unit.
    EXPECT_FLOAT_EQ(module.startVelocity.y.Constant(), 4);
    EXPECT_FLOAT_EQ(module.startRotation.z.Constant(), 30);
    EXPECT_FLOAT_EQ(module.velocityOverLifeTime.x.Constant(), 2);
    EXPECT_EQ(module.velocityOverLifeTime.context, Context::System);
    // The rotation module is off: its provider keeps its own values.
    EXPECT_EQ(module.rotationOverLifetime.context, Context::Particle);
}

// The element and firework bursts carry the module: their newborns fly off at its start
// velocity, along the random turn each one is born with.
TEST_F(ParticleInstanceModuleTest, BornParticlesOfTheBurstTemplatesTakeTheModulesStartVelocity) {
    for (const char* path : {"Elements/Element0", "Elements/Element4", "Templates/FireworkRocket"}) {
        SCOPED_TRACE(path);
        auto description = Engine::Resources::Load<Engine::Template>(path);
        ASSERT_NE(description, nullptr);
        Engine::GameObject* copy = Engine::Instantiate(*description);
        // The argument asks for inactive objects too, since a burst may start switched off; each
        // one is switched on below before it plays.
        const auto modules = copy->GetComponentsInChildren<ParticleInstanceModule>(true);
        ASSERT_FALSE(modules.empty());
        for (ParticleInstanceModule* module : modules) {
            ParticleSystem& system = *module->System();
            ASSERT_TRUE(module->startVelocity.active);
            system.GetGameObject()->SetActive(true);
            system.Play();
            // Emit makes the particles, and the single step after it gives the module its chance
            // to write their velocities.
            system.Emit(8);
            TestSupport::StepFrames(1, 1.0f / 60);
            const auto live = Live(system);
            ASSERT_FALSE(live.empty());
            for (const Particle& particle : live) {
                const float age = particle.startLifetime - particle.remainingLifetime;
                // Dividing by a double keeps all 32 bits of the seed until the cast. The largest
                // seeds round up to exactly 1 as a float.
                const float lerp = static_cast<float>(particle.randomSeed / 4294967296.0);
                TestSupport::ExpectNear(particle.velocity,
                                        module->startVelocity.Evaluate(age / particle.startLifetime, lerp, particle), 1e-4f);
            }
        }
        // Removed at once, so that this copy's systems do not go on running while the next
        // template is tested.
        Engine::Object::DestroyImmediate(copy);
    }
}

} // namespace
