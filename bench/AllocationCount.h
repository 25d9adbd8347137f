#pragma once
// Every allocation of the benchmark program is counted, so a benchmark can show what a
// frame allocates: read the count before and after.
namespace Bench {

long AllocationCount();

} // namespace Bench
