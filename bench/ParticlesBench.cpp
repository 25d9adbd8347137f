// A busy effects frame: 5,000 live particles in 10 systems, 20 moving trails and 100
// sprites. Reports update_ms (the frame without drawing), frame_ms (the frame and its
// drawing to a 540 x 960 software surface) and allocs_per_frame (operator new calls, once
// warmed up). Goals: update under 1 ms, the whole frame under 8 ms, no allocation per frame.
#include "AllocationCounter.h"

#include "engine/assets/Resources.h"
#include "engine/base/Random.h"
#include "engine/base/StaticReset.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawPipeline.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

// Fills a scene with particle systems, circling trails and a grid of sprites, runs it until its
// load is steady, then splits each frame into an update and a draw. The draw pipeline is taken out
// for the engine step and put back for an explicit draw, which lets one iteration time both parts.
// The sums are kept by hand and divided by the iterations at the end. Random numbers are seeded
// after the static reset, so runs start from the same sequence.
constexpr int Systems = 10;
constexpr int ParticlesPerSystem = 500;
constexpr int Trails = 20;
constexpr int Sprites = 100;
constexpr float Frame = 1.0f / 60;

// Circles the origin at radius 2 and 3 radians a second, one turn in about 2.1 seconds, so the
// trail on the same object is always being redrawn along a new path. The position comes from the
// game time, not from the last position, so no error builds up.
struct Orbit : Engine::Behaviour {
    float phase = 0;
    void Update() override {
        const float t = static_cast<float>(Engine::Time::GameTime()) * 3 + phase;
        GetTransform().SetPosition({2 * std::cos(t), 2 * std::sin(t), 0});
    }
};

void BuildScene() {
    auto* camera = Engine::GameObject::Create("Camera");
    camera->SetTag(Engine::Camera::MainCameraTag);
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->AddComponent<Engine::Camera>()->orthographicSize = 4.8f;
    const auto sparkMaterial = Engine::LoadSharedMaterial("Materials/Particle");
    for (int i = 0; i < Systems; ++i) {
        auto* object = Engine::GameObject::Create("Sparks");
        auto* system = object->AddComponent<Engine::ParticleSystem>();
        object->AddComponent<Engine::ParticleSystemRenderer>()->SetSharedMaterial(sparkMaterial);
        system->GetTransform().SetPosition({static_cast<float>(i) - 4.5f, 0, 0});
        system->main.maxParticles = ParticlesPerSystem;
        system->main.startLifetime = 4.0f;
        system->main.startSpeed = Engine::MinMaxCurve::Between(0.5f, 2);
        system->main.startColor = Engine::Color(1, 0.8f, 0.2f);
        system->main.startSize = 0.15f;
        system->main.gravityModifier = 0.1f;
        // At 1,000 a second a system reaches its cap of 500 in half a second. Particles live 4
        // seconds, so the first die long after that and the rate is high enough to replace them as
        // they go, which holds the ten systems near 5,000 in all.
        system->emission.rateOverTime = 1000.0f;
        system->sizeOverLifetime.enabled = true;
        // The size falls from full to nothing over each particle's life, so particles of many
        // sizes are on screen at once.
        system->sizeOverLifetime.size = Engine::MinMaxCurve::Of(Engine::AnimationCurve::Linear(0, 1, 1, 0));
        system->colorOverLifetime.enabled = true;
        system->colorOverLifetime.color = Engine::Gradient::Between(Engine::Color(1, 1, 1, 1), Engine::Color(1, 1, 1, 0));
        system->rotationOverLifetime.enabled = true;
        system->rotationOverLifetime.z = 90.0f;
        system->Play();
    }
    for (int i = 0; i < Trails; ++i) {
        auto* object = Engine::GameObject::Create("Comet");
        // Steps of 0.3 radians spread the 20 trails from 0 to 5.7, just short of the full circle
        // at 6.28, so no two start in the same place.
        object->AddComponent<Orbit>()->phase = static_cast<float>(i) * 0.3f;
        auto* trail = object->AddComponent<Engine::TrailRenderer>();
        trail->SetTime(0.5f);
        // An orbiting object moves 2 * 3 / 60 = 0.1 units a frame, twice this distance, so the
        // limit doesn't thin out the points. Half a second of trail is then about 30 frames of
        // movement, 3 units long.
        trail->SetMinVertexDistance(0.05f);
        trail->Style().widthMultiplier = 0.2f;
    }
    auto* circle = Engine::Resources::Load<Engine::Sprite>("Sprites/circle");
    for (int i = 0; i < Sprites; ++i) {
        auto* sprite = Engine::GameObject::Create("Dot")->AddComponent<Engine::SpriteRenderer>();
        sprite->SetSprite(circle);
        sprite->SetSize({0.5f, 0.5f});
        // The remainder gives the column and the integer division the row: sprite 37 is in column
        // 7, row 3, at (2.5, -1.5).
        sprite->GetTransform().SetPosition({static_cast<float>(i % 10) - 4.5f, static_cast<float>(i / 10) - 4.5f, 0});
        // Orders 0 to 6 repeat along the grid, so creation order is not drawing order.
        sprite->sortingOrder = i % 7;
    }
}

double Milliseconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void ParticlesTrailsAndSpritesFrame(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    Engine::Random::Seed(1);
    auto renderer = Engine::Renderer::CreateHeadless(540, 960);
    const Engine::Color background(0.1f, 0.1f, 0.15f);
    Engine::DrawPipeline::Install(*renderer, background);
    BuildScene();
    // Warm up past the first particles' lifetime: every system at its full count, the
    // trails at full length, and each texture size the particles need made once.
    for (int i = 0; i < 300; ++i) Engine::Runtime::Step(Frame);

    double updateMs = 0;
    double frameMs = 0;
    long long allocations = 0;
    for (auto _ : state) {
        // The frame without drawing, then its drawing alone.
        Engine::DrawPipeline::Uninstall();
        const long long before = Bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        Engine::Runtime::Step(Frame);
        const auto updated = std::chrono::steady_clock::now();
        // Installing the pipeline falls inside the frame's time and its allocation count;
        // uninstalling it above falls outside both.
        Engine::DrawPipeline::Install(*renderer, background);
        Engine::DrawPipeline::DrawFrame();
        const auto drawn = std::chrono::steady_clock::now();
        allocations += Bench::AllocationCount() - before;
        updateMs += Milliseconds(updated - start);
        // Measured from the same start as the update, so frame_ms contains update_ms.
        frameMs += Milliseconds(drawn - start);
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["update_ms"] = updateMs / frames;
    state.counters["frame_ms"] = frameMs / frames;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    // The last iteration leaves the pipeline installed on the renderer, a local that is destroyed
    // when this function returns.
    Engine::DrawPipeline::Uninstall();
    Engine::StaticReset::ResetAll();
}
BENCHMARK(ParticlesTrailsAndSpritesFrame)->Unit(benchmark::kMillisecond);

} // namespace
