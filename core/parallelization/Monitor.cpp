/*
 * Keeps re-entrancy by recording an owner thread and an entry depth under a mutex that is held
 * only for the bookkeeping, while threads that want the monitor wait on a condition variable until
 * the depth is back to zero.
 */
#include "core/parallelization/Monitor.h"

#include "engine/base/Exceptions.h"

namespace Kestro::Skyrondel::Utility::Parallelization {

void Monitor::Enter() {
    std::unique_lock lock(mutex);
    const auto self = std::this_thread::get_id();
    released.wait(lock, [&] { return depth == 0 || owner == self; });
    owner = self;
    ++depth;
}

void Monitor::Exit() {
    std::unique_lock lock(mutex);
    if (depth == 0 || owner != std::this_thread::get_id())
        throw Engine::SynchronizationLockException(
            "Object synchronization method was called from an unsynchronized block of code.");
    if (--depth == 0) {
        owner = std::thread::id();
        // Unlocking first spares the woken thread a wait on the mutex; one wake is enough, as only
        // one waiter can become the owner.
        lock.unlock();
        released.notify_one();
    }
}

bool Monitor::IsEntered() const {
    std::lock_guard lock(mutex);
    return depth > 0 && owner == std::this_thread::get_id();
}

} // namespace Kestro::Skyrondel::Utility::Parallelization
