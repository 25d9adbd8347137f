#pragma once
// The frame clocks. The driver hands each frame's unscaled delta to Runtime::Step, which
// advances these; everything else only reads them. Clocks accumulate in double precision
// and read as 32-bit floats, like the deltas.
#include <cstdint>

namespace Engine {

class Time {
public:
    // The longest frame the clocks accept; a longer pause counts as this much game time.
    static constexpr float MaximumDeltaTime = 0.1f;

    // Scaled delta of this frame; inside a physics step, the fixed delta.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    // Throws ArgumentOutOfRangeException for a negative or non-finite scale.
    static void SetTimeScale(float scale);
    // Scaled seconds since the last scene load.
    static float TimeSinceLevelLoad();
    // Unscaled seconds since start-up; long frames count in full here.
    static float RealtimeSinceStartup();
    // Scaled seconds since start-up.
    static float GameTime();
    static std::int64_t FrameCount();
    static bool InFixedStep();

    // The exact clocks that waits compare against.
    static double GameTimeExact();
    static double RealtimeExact();

    // Real time from the system's steady clock instead of the sum of the frame deltas. The
    // application turns it on, so fixed headless frames still meet real waits; tests leave
    // it off and drive real time through the deltas.
    static void UseWallClock(bool on);

    // Driven by the runtime only.
    static void BeginFrame(float unscaledDelta);
    static bool BeginFixedStepIfDue();
    static void EndFixedStep();
    static void RestartLevelClock();
    static void Reset();
};

} // namespace Engine
