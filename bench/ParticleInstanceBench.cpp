// The per-particle pass of the particle instance module over 1,000 live particles with a
// lifetime rotation and velocity in the system's frame. Reports time_per_particle and
// allocs_per_pass (operator new calls, once warmed up). Goals: under 200 ns a particle, no
// allocation per pass: the buffer is made once and the particles move in one batch each way.
#include "AllocationCounter.h"

#include "engine/base/Random.h"
#include "engine/base/StaticReset.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/effects/ParticleInstanceModule.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

namespace {
using Kestro::Skyrondel::Effects::ParticleSystemExtensions::Context;
using Kestro::Skyrondel::Effects::ParticleSystemExtensions::ParticleInstanceModule;

constexpr int Particles = 1000;
constexpr float Frame = 1.0f / 60;

void ParticleInstancePass(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    Engine::Random::Seed(1);
    auto* object = Engine::GameObject::Create("Sparks");
    object->GetTransform().SetEulerAngles({0, 0, 30});
    auto* system = object->AddComponent<Engine::ParticleSystem>();
    system->main.maxParticles = Particles;
    system->main.startLifetime = 1000.0f;
    system->emission.rateOverTime = 0.0f;
    system->Emit(Particles);
    auto* module = object->AddComponent<ParticleInstanceModule>();
    module->rotationOverLifetime.active = true;
    module->rotationOverLifetime.z = Engine::MinMaxCurve::Between(-90, 90);
    module->rotationOverLifetime.context = Context::System;
    module->velocityOverLifeTime.active = true;
    module->velocityOverLifeTime.y = Engine::MinMaxCurve::Of(Engine::AnimationCurve::Linear(0, 1, 1, 0), 2);
    module->velocityOverLifeTime.context = Context::SystemInverse;
    module->ApplyToParticles(Frame);

    long long allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const long long before = Bench::AllocationCount();
        module->ApplyToParticles(Frame);
        allocations += Bench::AllocationCount() - before;
    }
    state.counters["ns_per_particle"] =
        Bench::NanosecondsPer(start, static_cast<double>(state.iterations()) * static_cast<double>(Particles));
    state.counters["allocs_per_pass"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    Engine::StaticReset::ResetAll();
}
BENCHMARK(ParticleInstancePass);

} // namespace
