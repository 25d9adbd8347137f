#pragma once
// Holds back asset reads on their worker threads until a test lets them go, so a test can
// decide which load finishes last.
#include <condition_variable>
#include <mutex>

namespace TestSupport {

class ReadGate {
public:
    static ReadGate& Instance() {
        static ReadGate gate;
        return gate;
    }
    void Close() {
        std::lock_guard guard(lock);
        open = false;
    }
    void Open() {
        {
            std::lock_guard guard(lock);
            open = true;
        }
        changed.notify_all();
    }
    void WaitUntilOpen() {
        std::unique_lock guard(lock);
        changed.wait(guard, [this] { return open; });
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    bool open = true;
};

} // namespace TestSupport
