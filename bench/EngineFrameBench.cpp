// One frame with 1,000 active behaviours, each hosting a routine that waits a frame.
// Reports the time per behaviour per frame (aim: under 100 ns).
// One frame with 10,000 behaviours of which 1,000 override Update: the walks cost what the
// 1,000 cost. Reports the time per updated behaviour per frame (aim: under 20 ns).
#include "engine/base/StaticReset.h"
#include "engine/routines/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

namespace {

struct Ticking : Engine::Behaviour {
    int updates = 0;
    void Update() override { ++updates; }
};

Engine::Routine WaitFrames() {
    while (true) co_yield nullptr;
}

void FrameWithBehavioursAndRoutines(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    const auto count = state.range(0);
    for (long i = 0; i < count; ++i) {
        auto behaviour = Engine::GameObject::Create("Item")->AddComponent<Ticking>();
        behaviour->StartRoutine(WaitFrames());
    }
    Engine::Runtime::Step(1.0f / 60);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) Engine::Runtime::Step(1.0f / 60);
    state.counters["ns_per_behaviour"] =
        Bench::NanosecondsPer(start, static_cast<double>(state.iterations()) * static_cast<double>(count));
    Engine::StaticReset::ResetAll();
}
BENCHMARK(FrameWithBehavioursAndRoutines)->Arg(1000);

struct Idle : Engine::Behaviour {};

void FrameWithFewUpdatingBehaviours(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    const long total = state.range(0);
    const long updating = state.range(1);
    const long idlePerUpdating = total / updating - 1;
    for (long i = 0; i < updating; ++i) {
        Engine::GameObject::Create("Ticking")->AddComponent<Ticking>();
        for (long j = 0; j < idlePerUpdating; ++j) Engine::GameObject::Create("Idle")->AddComponent<Idle>();
    }
    Engine::Runtime::Step(1.0f / 60);
    for (auto _ : state) Engine::Runtime::Step(1.0f / 60);
    state.counters["ns_per_updated_behaviour"] = benchmark::Counter(
        static_cast<double>(updating) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::StaticReset::ResetAll();
}
BENCHMARK(FrameWithFewUpdatingBehaviours)->Args({10000, 1000});

} // namespace
