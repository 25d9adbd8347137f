/*
 * Shares the indices out through one atomic counter that the workers and the calling thread all
 * draw from, so a slow body ties up only its own thread, and gathers failures under a mutex until
 * the workers are joined.
 */
#include "core/parallelization/ParallelFor.h"

#include "engine/base/Exceptions.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Kestro::Skyrondel::Utility::Parallelization {

void ParallelFor::ForAll(std::size_t count, const std::function<void(std::size_t)>& body) {
    if (count == 0) return;
    std::atomic<std::size_t> next{0};
    std::mutex failuresLock;
    std::vector<std::shared_ptr<const Engine::Exception>> failures;
    auto work = [&] {
        // A thread stops at its first index at or past count, so the counter itself can end above
        // count.
        for (std::size_t i = next++; i < count; i = next++) {
            try {
                body(i);
            } catch (...) {
                auto failure = Engine::CaptureCurrentException();
                std::lock_guard lock(failuresLock);
                failures.push_back(std::move(failure));
            }
        }
    };
    // hardware_concurrency may return 0 when unknown, hence the floor of 1. With count 3 and 8
    // hardware threads, min(3, 8) - 1 gives 2 workers beside the caller.
    const std::size_t hardware = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workerCount = std::min(count, hardware) - 1;
    std::vector<std::jthread> workers;
    workers.reserve(workerCount);
    for (std::size_t i = 0; i < workerCount; ++i) workers.emplace_back(work);
    work();
    // The join must precede the unlocked reads of failures below.
    workers.clear(); // joins
    if (failures.empty()) return;
    std::string message = "One or more errors occurred.";
    for (const auto& failure : failures) message += " (" + failure->Message() + ")";
    throw Engine::AggregateException(message, std::move(failures));
}

} // namespace Kestro::Skyrondel::Utility::Parallelization
