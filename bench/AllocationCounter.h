#pragma once
// The number of heap allocations the benchmark program has made so far; benchmarks read
// the difference around a measured stretch.
namespace Bench {
long long AllocationCount();
}
