/*
 * Paces frames against a running deadline instead of the time of the last call, so a sleep that
 * overruns shortens the next wait.
 */
#include "engine/runtime/FramePacer.h"

#include <thread>

namespace Engine {

FramePacer::FramePacer() : previous(Clock::now()), nextFrame(previous) {}

float FramePacer::WaitForNextFrame(int framesPerSecond) {
    const auto frameTime = std::chrono::nanoseconds(1'000'000'000 / (framesPerSecond > 0 ? framesPerSecond : 60));
    nextFrame += frameTime;
    auto now = Clock::now();
    // A missed deadline starts the schedule again from now; otherwise later calls would skip their
    // sleep to catch up.
    if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
    else nextFrame = now;
    now = Clock::now();
    float elapsed = std::chrono::duration<float>(now - previous).count();
    previous = now;
    return elapsed;
}

} // namespace Engine
