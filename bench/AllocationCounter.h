#pragma once
// Counts heap allocations made through operator new in this benchmark program, so a
// benchmark can report how many one frame makes.
#include <cstdint>

namespace Bench {

std::uint64_t AllocationCount();

} // namespace Bench
