/*
 * Turns a time into a phase by dividing it by a run time, easing that quotient, folding it back
 * and forth or taking a sine; the result depends only on the argument and the constructor's
 * values.
 */
#include "framework/modularanimations/PhaseProviders.h"

#include "engine/base/Exceptions.h"
#include "engine/math/Mathf.h"

#include <cmath>
#include <string>

namespace Kestro::Skyrondel::Utility::ModularAnimations::PhaseProviders {

// The quotient is not clamped: time 3 over a run time of 2 gives 1.5.
float LinearPhaseProvider::GetPhase(float time) { return runTime <= 0 ? 1.0f : time / runTime; }

EasingPhaseProvider::EasingPhaseProvider(::Easing easing, ::EasingTypes easingType, float runTime)
    : runTime(runTime), easing(easing), easingType(easingType) {
    auto value = static_cast<std::int32_t>(easing);
    if (value < 0 || value > 3)
        throw Engine::ArgumentOutOfRangeException(Engine::ArgumentOutOfRangeException::DefaultText, "easing",
                                              std::to_string(value));
}

float EasingPhaseProvider::GetPhase(float time) {
    if (runTime <= 0) return 1;
    return Easings::Ease(time / runTime, easingType, easing, Easings::StandardOvershoot, Easings::StandardPeriod);
}

float PingPongPhaseProvider::GetPhase(float time) {
    if (pingPongTime <= 0) return 0;
    // With pingPongTime 2, time 3 folds back to 1 and gives 0.5.
    return Engine::Mathf::PingPong(time, pingPongTime) / pingPongTime;
}

float SinPhaseProvider::GetPhase(float time) {
    constexpr float Pi = 3.1415927f;
    // frequency counts full swings per unit of time: at 0.5, time 0.5 gives sin(pi / 2) = 1.
    return std::sin(2 * Pi * frequency * time);
}

} // namespace Kestro::Skyrondel::Utility::ModularAnimations::PhaseProviders
