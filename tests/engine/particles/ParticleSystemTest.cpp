/*
 * Drives particle systems frame by frame and checks what they emit, how particles age and move,
 * and the meshes built from them. A test takes a silent system from MakeSystem, sets its modules,
 * calls Play and advances the engine with TestSupport::StepFrames, whose default frame is 1/16 s;
 * results are read through Live or Particles. Settings come before Play, since the bursts fire at
 * time 0. Some tests skip the playing and put hand-made particles straight into the size, colour
 * and mesh functions. Random numbers are seeded, so runs repeat.
 */
#include "support/EngineFixture.h"

#include "engine/base/Random.h"
#include "engine/particles/ParticleMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/LineMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
using Engine::MinMaxCurve;
using Engine::ParticleSystem;
using Engine::Vector3;

class Particles : public ::testing::Test {
protected:
    void SetUp() override { Engine::Random::Seed(21); }

    // A stopped system with no emission of its own; each test sets what it needs, then plays.
    ParticleSystem& MakeSystem(const char* name = "Sparks") {
        auto* system = Engine::GameObject::Create(name)->AddComponent<ParticleSystem>();
        system->Stop(true, Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
        system->main.duration = 1;
        system->main.loop = false;
        system->main.startLifetime = 0.5f;
        system->main.startSpeed = 0.0f;
        system->emission.rateOverTime = 0.0f;
        return *system;
    }

    // Assigning the whole list replaces any bursts set before; the first number puts the burst at
    // time 0, so it fires as soon as the start delay, if there is one, is over.
    static void Burst(ParticleSystem& system, int count) { system.emission.bursts = {Engine::Burst{0, count, 1, 0.01f, 1}}; }

    static std::vector<Engine::Particle> Live(const ParticleSystem& system) {
        // GetParticles fills the storage it is given and returns how many it wrote, so the vector
        // is sized first and trimmed afterwards.
        std::vector<Engine::Particle> out(static_cast<std::size_t>(system.ParticleCount()));
        out.resize(static_cast<std::size_t>(system.GetParticles(out)));
        return out;
    }
};

TEST_F(Particles, ABurstLivesItsLifetimeThenTheStoppedCallbackFiresOnce) {
    ParticleSystem& system = MakeSystem();
    Burst(system, 10);
    system.main.duration = 0.25f;
    system.main.startSpeed = MinMaxCurve::Between(2, 4);
    system.main.stopAction = Engine::ParticleSystemStopAction::Callback;
    int stops = 0;
    system.Stopped().Add([&stops] { ++stops; });
    system.Play();

    TestSupport::StepFrames(1);
    ASSERT_EQ(system.ParticleCount(), 10);
    for (const auto& p : Live(system)) {
        EXPECT_GE(p.velocity.Magnitude(), 2 - 1e-4f);
        EXPECT_LE(p.velocity.Magnitude(), 4 + 1e-4f);
    }
    EXPECT_TRUE(system.IsAlive());

    TestSupport::StepFrames(8); // 9/16 s, past the half-second lifetime
    EXPECT_EQ(system.ParticleCount(), 0);
    EXPECT_EQ(stops, 1);
    EXPECT_FALSE(system.IsAlive());
    EXPECT_TRUE(system.IsStopped());
    TestSupport::StepFrames(4);
    EXPECT_EQ(stops, 1);
}

TEST_F(Particles, RateOverTimeEmitsItsRateOverTheDurationAndTheSeedRepeatsTheRun) {
    auto run = [this](const char* name) {
        // Seeding before the system is made gives both runs the same random sequence; the
        // positions and seeds can then be compared exactly.
        Engine::Random::Seed(5);
        ParticleSystem& system = MakeSystem(name);
        system.main.startLifetime = 5.0f;
        system.main.startSpeed = MinMaxCurve::Between(1, 3);
        system.emission.rateOverTime = 50.0f;
        system.Play();
        TestSupport::StepFrames(20); // 1.25 s, the last quarter past the duration
        return Live(system);
    };
    const auto first = run("First");
    // 50 per second over a duration of 1 s makes 50, with one either way for rounding at the frame
    // edges; none has died, as the lifetime is 5 s.
    EXPECT_GE(first.size(), 49u);
    EXPECT_LE(first.size(), 51u);
    const auto second = run("Second");
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(second[i].position, first[i].position);
        EXPECT_EQ(second[i].randomSeed, first[i].randomSeed);
    }
}

TEST_F(Particles, APausedSystemKeepsItsParticlesFrozen) {
    ParticleSystem& system = MakeSystem();
    Burst(system, 5);
    system.main.startSpeed = 3.0f;
    system.Play();
    TestSupport::StepFrames(1);
    system.Pause();
    const auto before = Live(system);
    TestSupport::StepFrames(4);
    const auto during = Live(system);
    ASSERT_EQ(during.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(during[i].position, before[i].position);
        EXPECT_EQ(during[i].remainingLifetime, before[i].remainingLifetime);
    }
    system.Play();
    TestSupport::StepFrames(1);
    EXPECT_FALSE(Live(system)[0].position == before[0].position);
}

TEST_F(Particles, ScaledTimeStopsParticlesUnlessTheSystemRunsOnUnscaledTime) {
    for (bool unscaled : {false, true}) {
        SCOPED_TRACE(unscaled);
        ParticleSystem& system = MakeSystem();
        system.main.useUnscaledTime = unscaled;
        system.main.startSpeed = 1.0f;
        Burst(system, 1);
        system.Play();
        TestSupport::StepFrames(1);
        const Vector3 before = system.Particles()[0].position;
        Engine::Time::SetTimeScale(0);
        TestSupport::StepFrames(2);
        // At time scale 0 the position must stay equal in the scaled pass and differ in the
        // unscaled one, hence the negation.
        EXPECT_EQ(system.Particles()[0].position == before, !unscaled);
        // The scale is global, so it is put back for the next pass and for later tests.
        Engine::Time::SetTimeScale(1);
    }
}

TEST_F(Particles, SetParticlesChangesAreSeenNextFrame) {
    ParticleSystem& system = MakeSystem();
    Burst(system, 4);
    system.Play();
    TestSupport::StepFrames(1);
    auto particles = Live(system);
    for (auto& p : particles) {
        p.position = {5, 5, 0};
        p.velocity = {16, 0, 0};
    }
    // A particle with no lifetime left is dropped by SetParticles itself: the count falls from 4
    // to 3 before any frame runs.
    particles[0].remainingLifetime = 0;
    system.SetParticles(particles);
    EXPECT_EQ(system.ParticleCount(), 3);
    TestSupport::StepFrames(1);
    // 16 units per second for 1/16 s is one unit, from 5 to 6.
    for (const auto& p : Live(system)) EXPECT_NEAR(p.position.x, 6, 1e-5f);
}

TEST_F(Particles, VelocityOverLifetimeMovesARotatedSystemAlongItsSpacesAxes) {
    struct Case {
        Engine::ParticleSystemSimulationSpace space;
        Vector3 expected;
    };
    // The system is turned a quarter turn: its own x axis points along the world's y.
    const Case cases[] = {{Engine::ParticleSystemSimulationSpace::World, {1, 0, 0}},
                          {Engine::ParticleSystemSimulationSpace::Local, {0, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.space));
        ParticleSystem& system = MakeSystem();
        system.GetTransform().SetEulerAngles({0, 0, 90});
        // Without a shape and with the start speed of 0, the velocity module is the one thing that
        // moves the particle.
        system.shape.enabled = false;
        system.main.startLifetime = 5.0f;
        system.velocityOverLifetime.enabled = true;
        system.velocityOverLifetime.x = 1.0f;
        system.velocityOverLifetime.space = c.space;
        Burst(system, 1);
        system.Play();
        TestSupport::StepFrames(16);
        ASSERT_EQ(system.ParticleCount(), 1);
        // Particle positions are in the simulation space; converting to world space makes the two
        // cases comparable. 16 frames at 1 unit per second must give a whole unit, so the frame of
        // birth counts in full.
        Vector3 world = system.WorldPosition(system.Particles()[0].position);
        EXPECT_NEAR(world.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(world.y, c.expected.y, 1e-4f);
    }
}

TEST_F(Particles, StartDelayLoopingAndMaximumCount) {
    ParticleSystem& system = MakeSystem();
    Burst(system, 8);
    system.main.loop = true;
    system.main.startLifetime = 10.0f;
    system.main.startDelay = 0.2f;
    system.main.maxParticles = 12;
    system.Play();
    TestSupport::StepFrames(3); // 3/16 s: still waiting
    EXPECT_EQ(system.ParticleCount(), 0);
    TestSupport::StepFrames(1);
    EXPECT_EQ(system.ParticleCount(), 8);
    TestSupport::StepFrames(16); // the next cycle's burst is capped by the maximum
    // 1.25 s minus the delay of 0.2 is 1.05 s, just into the second cycle; of its 8 particles 4
    // fit beside the 8 still alive.
    EXPECT_EQ(system.ParticleCount(), 12);
    system.Stop();
    // Stop without arguments ends emission but leaves live particles, so the system stays alive
    // until Clear or their death.
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsAlive());
    system.Clear();
    EXPECT_EQ(system.ParticleCount(), 0);
}

TEST_F(Particles, ChildrenFollowPlayAndStopWhenAsked) {
    ParticleSystem& parent = MakeSystem("Parent");
    ParticleSystem& child = MakeSystem("Child");
    child.GetGameObject()->SetParent(parent.GetGameObject());
    parent.Play();
    EXPECT_TRUE(child.IsEmitting());
    // False limits the stop to the parent; without an argument, Play and Stop reach the children
    // too.
    parent.Stop(false);
    EXPECT_TRUE(child.IsEmitting());
    parent.Stop();
    EXPECT_FALSE(child.IsEmitting());
}

TEST_F(Particles, LifetimeModulesShapeSizeColourAndTheSheetFrame) {
    ParticleSystem& system = MakeSystem();
    system.main.startSize = 2.0f;
    system.main.startColor = Engine::Color(1, 0, 0, 1);
    system.sizeOverLifetime.enabled = true;
    system.sizeOverLifetime.size = MinMaxCurve::Of(Engine::AnimationCurve::Linear(0, 1, 1, 0));
    system.colorOverLifetime.enabled = true;
    system.colorOverLifetime.color = Engine::Gradient::Between(Engine::Color(1, 1, 1, 1), Engine::Color(1, 1, 1, 0));
    Engine::Particle p;
    p.startSize = 2;
    p.startColor = Engine::Color(1, 0, 0, 1);
    p.startLifetime = 1;
    p.remainingLifetime = 0.25f;
    // A quarter of the lifetime is left, so the age is 0.75 and the falling line gives 0.25: the
    // size is 2 * 0.25 and the alpha 1 * 0.25.
    EXPECT_NEAR(system.CurrentSize(p), 0.5f, 1e-5f);
    EXPECT_NEAR(system.CurrentColor(p).a, 0.25f, 1e-5f);
    EXPECT_EQ(system.CurrentColor(p).g, 0);

    Engine::TextureSheetAnimationModule sheet{true, 2, 2, 1};
    EXPECT_EQ(sheet.FrameAt(0), 0);
    // Four tiles: 0.6 * 4 = 2.4, tile 2. With two cycles 0.6 is 0.2 into the second pass, and 0.2
    // * 4 = 0.8 gives tile 0.
    EXPECT_EQ(sheet.FrameAt(0.6f), 2);
    sheet.cycleCount = 2;
    EXPECT_EQ(sheet.FrameAt(0.6f), 0);
}

TEST_F(Particles, MeshesHoldOneQuadPerParticleAndTheTrailsBehindThem) {
    ParticleSystem& system = MakeSystem();
    system.GetTransform().SetPosition({3, 0, 0});
    system.shape.enabled = false; // straight up from the system's position
    system.main.startSpeed = 2.0f;
    system.main.startSize = 0.5f;
    system.main.startLifetime = 5.0f;
    system.textureSheetAnimation = {true, 2, 1, 1};
    system.trails.enabled = true;
    // Far below the 2/16 unit covered in a frame, so no trail point is left out for being too
    // close.
    system.trails.minVertexDistance = 0.01f;
    Burst(system, 3);
    system.Play();
    TestSupport::StepFrames(4);

    Engine::MeshBuffer quads;
    Engine::BuildParticleQuads(system, quads);
    ASSERT_EQ(quads.vertices.size(), 12u);
    EXPECT_EQ(quads.TriangleCount(), 6);
    // The first quad is centred on the particle, half a unit wide, showing the first tile.
    const Engine::Vector3 at = system.WorldPosition(system.Particles()[0].position);
    EXPECT_NEAR(quads.vertices[0].position.x, at.x - 0.25f, 1e-5f);
    EXPECT_NEAR(quads.vertices[0].position.y, at.y + 0.25f, 1e-5f);
    EXPECT_EQ(quads.vertices[1].uv, Engine::Vector2(0.5f, 0));

    Engine::MeshBuffer trails;
    std::vector<Engine::LinePoint> points;
    Engine::BuildParticleTrails(system, trails, points);
    // A point recorded each frame, the newest where the particle is: three segments each.
    EXPECT_EQ(trails.TriangleCount(), 3 * 3 * 2);
}

TEST_F(Particles, DrawingLeavesOutQuadsWhollyOutsideTheViewAndFullyTransparentOnes) {
    ParticleSystem& system = MakeSystem();
    auto at = [](Vector3 position, float size, float alpha = 1) {
        Engine::Particle p;
        p.position = position;
        p.startSize = size;
        p.startColor = Engine::Color(1, 1, 1, alpha);
        return p;
    };
    const Engine::Particle particles[] = {
        at({0, 0, 0}, 1),          // inside
        at({-5.6f, 0, 0}, 1),      // outside, but a turned corner may reach in
        at({-5.8f, 0, 0}, 1),      // wholly outside
        at({0, 20, 0}, 4),         // wholly outside, and the largest
        at({1, 1, 0}, 1, 0.0005f), // too faint to change a pixel
    };
    system.SetParticles(particles);
    const Engine::ParticleCulling culling{{-5, -5, 10, 10}, 1};

    Engine::MeshBuffer mesh;
    // The result is the largest size among the quads drawn: 1 here, and 4 once the big particle is
    // no longer culled.
    EXPECT_EQ(Engine::BuildParticleQuads(system, mesh, &culling), 1.0f);
    ASSERT_EQ(mesh.vertices.size(), 8u);
    // The second quad kept is the one at x = -5.6. Its right edge is at -5.1, but half the
    // diagonal of a unit square is about 0.707, which reaches -4.89 and so inside the view edge at
    // -5.
    EXPECT_NEAR(mesh.vertices[4].position.x, -6.1f, 1e-5f);

    mesh.Clear();
    EXPECT_EQ(Engine::BuildParticleQuads(system, mesh), 4.0f);
    EXPECT_EQ(mesh.vertices.size(), 20u);
    // A faint particle under a brighter material still shows.
    mesh.Clear();
    const Engine::ParticleCulling brighter{{-5, -5, 10, 10}, 4};
    Engine::BuildParticleQuads(system, mesh, &brighter);
    EXPECT_EQ(mesh.vertices.size(), 12u);
}

} // namespace
