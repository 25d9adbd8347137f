#pragma once
// Counts heap allocations made through operator new in this benchmark program, so a
// benchmark can report how many one frame makes. The one replacement of operator new of
// the program: benchmarks take differences of the count, never define their own.
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

} // namespace Bench
