#pragma once
// Runs frames until a condition holds, for loads whose file is read on a worker thread.
// The bound only keeps a broken test from hanging; it is no speed target.
#include "engine/runtime/Runtime.h"

#include <chrono>
#include <functional>
#include <thread>

namespace TestSupport {

inline bool StepUntil(const std::function<bool()>& condition, float delta = 0.02f) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Engine::Runtime::Step(delta);
    }
    return true;
}

} // namespace TestSupport
