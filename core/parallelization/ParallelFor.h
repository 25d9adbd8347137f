#pragma once
// The parallel "for all" operation: runs body(0) ... body(count - 1) on worker threads and
// on the calling thread, in no set order, and returns when all have run. What the bodies
// throw is collected and thrown together as one AggregateException after all have run.
#include <cstddef>
#include <functional>

namespace Kestro::Skyrondel::Utility::Parallelization {

class ParallelFor {
public:
    static void ForAll(std::size_t count, const std::function<void(std::size_t)>& body);
};

} // namespace Kestro::Skyrondel::Utility::Parallelization
