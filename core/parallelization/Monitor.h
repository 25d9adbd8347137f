#pragma once
// A re-entrant monitor: one thread holds it at a time, the holder may enter again and needs
// one exit per entry, and an exit by a thread that does not hold it is an error rather than
// undefined behaviour.
#include <condition_variable>
#include <mutex>
#include <thread>

namespace Kestro::Skyrondel::Utility::Parallelization {

class Monitor {
public:
    Monitor() = default;
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;

    // Blocks until no other thread holds the monitor.
    void Enter();
    // Throws Engine::SynchronizationLockException when the calling thread does not hold it.
    void Exit();
    bool IsEntered() const; // held by the calling thread

private:
    mutable std::mutex mutex;
    std::condition_variable released;
    std::thread::id owner;
    int depth = 0;
};

} // namespace Kestro::Skyrondel::Utility::Parallelization
