// One frame of 1,000 eased movement tweens on 1,000 transforms. Reports the frame's time
// (aim: under 200 us) and heap allocations per tween step (aim: none for tweens that do
// not step at the end of the frame).
#include "AllocationCounter.h"
#include "engine/base/StaticReset.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "framework/animations/MovementAnimation.h"
#include "framework/extensions/BehaviourAnimationExtension.h"

#include <benchmark/benchmark.h>

#include "bench/BenchSupport.h"

namespace {

using Kestro::Skyrondel::Extensions::BehaviourAnimationExtension;
using Kestro::Skyrondel::Utility::Animations::MovementAnimation;

void FrameOfEasedMovementTweens(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    const auto count = state.range(0);
    for (long i = 0; i < count; ++i) {
        auto object = Engine::GameObject::Create("Moving");
        auto host = object->AddComponent<Engine::Behaviour>();
        auto tween = std::make_shared<MovementAnimation>();
        tween->SetEndPoint({static_cast<float>(i), 100, 0});
        tween->SetAnimationTime(1e9f); // runs for the whole benchmark
        tween->SetEasing(Easing::InOut);
        tween->SetEasingType(EasingTypes::Cubic);
        BehaviourAnimationExtension::RunAnimation(*host, tween);
    }
    Engine::Runtime::Step(1.0f / 60);
    const long long before = Bench::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) Engine::Runtime::Step(1.0f / 60);
    const double frameNanoseconds = Bench::NanosecondsPer(start, static_cast<double>(state.iterations()));
    const double steps = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.counters["allocations_per_step"] = static_cast<double>(Bench::AllocationCount() - before) / steps;
    state.counters["us_per_frame"] = frameNanoseconds / 1000;
    Engine::StaticReset::ResetAll();
}
BENCHMARK(FrameOfEasedMovementTweens)->Arg(1000);

} // namespace
