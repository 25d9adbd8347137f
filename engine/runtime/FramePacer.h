#pragma once
// Measures the real time between frames and sleeps so that frames come no faster than the
// target rate. A frame that runs late is not made up for.
#include <chrono>

namespace Engine {

class FramePacer {
public:
    FramePacer();
    // Waits for the next frame's turn; returns the seconds since the previous call.
    float WaitForNextFrame(int framesPerSecond);

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point previous;
    Clock::time_point nextFrame;
};

} // namespace Engine
