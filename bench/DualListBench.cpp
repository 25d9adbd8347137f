// A walk costs a counter change and the cursor; only the end of the last walk copies.
#include "core/collections/DualList.h"

#include <benchmark/benchmark.h>

using Kestro::Skyrondel::Utility::Collections::DualList;

static void BM_DualListWalk(benchmark::State& state) {
    DualList<int> list;
    for (int i = 0; i < state.range(0); ++i) list.Add(i);
    for (auto _ : state) {
        long sum = 0;
        for (int item : list) sum += item;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DualListWalk)->Arg(16)->Arg(1024);

// Removing while walking, as the task manager drops finished routines.
static void BM_DualListRemoveWhileWalking(benchmark::State& state) {
    for (auto _ : state) {
        DualList<int> list;
        for (int i = 0; i < state.range(0); ++i) list.Add(i);
        for (int item : list)
            if (item % 2 == 0) list.Remove(item);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_DualListRemoveWhileWalking)->Arg(64);
