// Light routines cost one step each per frame, with no engine routine or wait object; the
// frame step returns at once when there are none.
#include "framework/tasks/TaskManager.h"
#include "engine/base/StaticReset.h"
#include "engine/routines/Routine.h"

#include <benchmark/benchmark.h>

using Kestro::Skyrondel::Utility::Tasks::TaskManager;

namespace {
Engine::Routine Endless() {
    while (true) co_yield nullptr;
}
} // namespace

static void BM_TaskManagerFrameStep(benchmark::State& state) {
    Engine::StaticReset::ResetAll();
    TaskManager* manager = TaskManager::Instance();
    for (int i = 0; i < state.range(0); ++i) TaskManager::LightCoroutine(Endless());
    for (auto _ : state) manager->Update();
    state.SetItemsProcessed(state.iterations() * state.range(0));
    Engine::StaticReset::ResetAll();
}
BENCHMARK(BM_TaskManagerFrameStep)->Arg(0)->Arg(100)->Arg(1000);
