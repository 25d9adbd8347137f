/*
 * Builds each sequence from a lambda that starts a new generator for every walk. The curves run on
 * top of ForTime01, so all share the timing of WalkForTime.
 */
#include "framework/coroutines/CoroutineHelper.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float Pi = 3.1415927f;

// With time 1 and deltas of 0.4 the elapsed times are 0.4, 0.8 and 1.2, the last clamped to 1 if
// normalised. For time 0 the loop is not entered, so nothing is divided by zero.
Engine::Generator<float> WalkForTime(float time, bool normalised) {
    float runtime = 0;
    while (runtime < time) {
        runtime += Engine::Time::DeltaTime();
        co_yield normalised ? std::clamp(runtime / time, 0.0f, 1.0f) : runtime;
    }
}

// The curve is taken by value because the suspended coroutine outlives the call that made it.
template <class Curve>
Engine::Generator<float> WalkCurve(float time, Curve curve) {
    for (float t : CoroutineHelper::ForTime01(time)) co_yield curve(t);
}

} // namespace

CoroutineHelper::Sequence<float> CoroutineHelper::ForTime01(float time) {
    return Sequence<float>([time] { return WalkForTime(time, true); });
}

CoroutineHelper::Sequence<float> CoroutineHelper::ForTime(float time) {
    return Sequence<float>([time] { return WalkForTime(time, false); });
}

CoroutineHelper::Sequence<float> CoroutineHelper::SinCurve(float time, float frequency, float strength) {
    // Frequency 1 gives half a wave: strength at t = 0.5, back to about 0 at t = 1.
    return Sequence<float>([=] {
        return WalkCurve(time, [=](float t) { return std::sin(t * Pi * frequency) * strength; });
    });
}

CoroutineHelper::Sequence<float> CoroutineHelper::CosCurve(float time, float frequency, float strength) {
    return Sequence<float>([=] {
        return WalkCurve(time, [=](float t) { return std::cos(t * Pi * frequency) * strength; });
    });
}
