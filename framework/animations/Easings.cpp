/*
 * Turns a time and a curve family into a travelled fraction. Ease picks the direction; EaseIn,
 * EaseOut and EaseInOut each hand their formula switch to Framed, which settles the ends and
 * unlisted families first, so the formulas see only times strictly between 0 and 1, or NaN. Bounce
 * in all three directions is built from GetBounceAmount, and Elastic from ElasticWave.
 */
#include "framework/animations/Easings.h"

#include "engine/base/Exceptions.h"

#include <cmath>
#include <string>

// Equal to (11 / 4) squared, so the first bounce arc, 7.5625 * t * t, reaches 1 at t = 4/11.
const float Easings::baseFactor = 7.5625f;

namespace {

constexpr float Pi = 3.1415927f;

// The general power function in float: std::pow(float, int) would compute in double.
float Power(float base, float exponent) { return std::pow(base, exponent); }
float TwoTo(float exponent) { return std::pow(2.0f, exponent); }

// Shared by the three directions: the ends hold for every family, an unknown one is 0.
// A NaN time passes both tests and reaches the formula.
template <class Formula>
float Framed(float t, EasingTypes type, Formula formula) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (static_cast<std::int32_t>(type) < 0 || static_cast<std::int32_t>(type) > 10) return 0;
    return formula();
}

// A sine of period p delayed by a quarter period, so it is -1 at v = 0; the curves rely on that to
// meet their ends. p divides, so it must not be 0.
float ElasticWave(float v, float p) { return std::sin((v - p * 0.25f) * Pi * 2.0f / p); }

} // namespace

float Easings::Ease(float relativeTime, EasingTypes type, Easing easing, float overshoot, float period) {
    switch (easing) {
    case Easing::None: return relativeTime;
    case Easing::In: return EaseIn(relativeTime, type, overshoot, period);
    case Easing::Out: return EaseOut(relativeTime, type, overshoot, period);
    case Easing::InOut: return EaseInOut(relativeTime, type, overshoot, period);
    }
    throw Engine::ArgumentOutOfRangeException(Engine::ArgumentOutOfRangeException::DefaultText, "easing",
                                              std::to_string(static_cast<std::int32_t>(easing)));
}

float Easings::EaseIn(float t, EasingTypes type, float s, float p) {
    return Framed(t, type, [&]() -> float {
        float v = t - 1;
        switch (type) {
        case EasingTypes::Linear: return t;
        case EasingTypes::Sine: return 1 - std::cos(t * 0.5f * Pi);
        case EasingTypes::Quadratic: return t * t;
        case EasingTypes::Cubic: return Power(t, 3);
        case EasingTypes::Quart: return Power(t, 4);
        case EasingTypes::Quint: return Power(t, 5);
        // Only approaches 0: near t = 0 it is about 2^-10, or 0.001, and Framed supplies the exact
        // 0.
        case EasingTypes::Exponential: return TwoTo(10 * v);
        case EasingTypes::Circular: return -(std::sqrt(1 - t * t) - 1);
        // Negative while t < s / (s + 1), about 0.63 for the standard overshoot: the movement
        // first backs away from its goal. At t = 0.5 it gives about -0.088.
        case EasingTypes::Back: return t * t * ((s + 1) * t - s);
        case EasingTypes::Elastic: return -(TwoTo(10 * v) * ElasticWave(v, p));
        // The ease-out bounce mirrored in time and value.
        case EasingTypes::Bounce: return 1 - GetBounceAmount(1 - t);
        }
        // Not reached: Framed lets through only families 0 to 10, and each has a case.
        return 0;
    });
}

float Easings::EaseOut(float t, EasingTypes type, float s, float p) {
    return Framed(t, type, [&]() -> float {
        float v = t - 1;
        switch (type) {
        case EasingTypes::Linear: return t;
        case EasingTypes::Sine: return std::sin(t * 0.5f * Pi);
        case EasingTypes::Quadratic: return -t * (t - 2);
        case EasingTypes::Cubic: return Power(v, 3) + 1;
        case EasingTypes::Quart: return -(Power(v, 4) - 1);
        case EasingTypes::Quint: return Power(v, 5) + 1;
        case EasingTypes::Exponential: return 1 - TwoTo(-10 * t);
        case EasingTypes::Circular: return std::sqrt(1 - v * v);
        case EasingTypes::Back: return v * v * (v * (s + 1) + s) + 1;
        case EasingTypes::Elastic: return TwoTo(-10 * t) * ElasticWave(t, p) + 1;
        case EasingTypes::Bounce: return GetBounceAmount(t);
        }
        return 0;
    });
}

float Easings::EaseInOut(float t, EasingTypes type, float s, float p) {
    return Framed(t, type, [&]() -> float {
        // u runs from 0 to 2, so each half of the movement is a full curve scaled by 0.5, the
        // second shifted to end at 1. Quadratic gives 0.125 at t = 0.25 and 0.875 at t = 0.75.
        float u = 2 * t;
        bool first = u < 1;
        float v = u - 1;
        float w = u - 2;
        switch (type) {
        case EasingTypes::Linear: return t;
        case EasingTypes::Sine: return -0.5f * (std::cos(Pi * t) - 1);
        case EasingTypes::Quadratic: return first ? 0.5f * u * u : -0.5f * (v * (v - 2) - 1);
        case EasingTypes::Cubic: return first ? 0.5f * Power(u, 3) : 0.5f * (Power(w, 3) + 2);
        case EasingTypes::Quart: return first ? 0.5f * Power(u, 4) : -0.5f * (Power(w, 4) - 2);
        case EasingTypes::Quint: return first ? 0.5f * Power(u, 5) : 0.5f * (Power(w, 5) + 2);
        case EasingTypes::Exponential: return first ? 0.5f * TwoTo(10 * v) : 0.5f * (2 - TwoTo(-10 * v));
        case EasingTypes::Circular:
            return first ? -0.5f * (std::sqrt(1 - u * u) - 1) : 0.5f * (std::sqrt(1 - w * w) + 1);
        case EasingTypes::Back:
            return first ? 0.5f * u * u * ((s + 1) * u - s) : 0.5f * w * w * ((s + 1) * w + s) + 1;
        case EasingTypes::Elastic:
            return first ? -0.5f * TwoTo(10 * v) * ElasticWave(v, p) : 0.5f * TwoTo(-10 * v) * ElasticWave(v, p) + 1;
        case EasingTypes::Bounce:
            return t < 0.5f ? 0.5f * (1 - GetBounceAmount(1 - 2 * t)) : 0.5f * (GetBounceAmount(2 * t - 1) + 1);
        }
        return 0;
    });
}

// Four parabolas with the same factor, with low points at 0, 0.75, 0.9375 and 0.984375, meeting at
// height 1 when t is 4/11, 8/11 and 10/11. At t = 0.5, d is about -0.045 and the result about
// 0.7656.
float Easings::GetBounceAmount(float t) {
    if (t < 4.0f / 11.0f) return baseFactor * t * t;
    if (t < 8.0f / 11.0f) {
        float d = t - 6.0f / 11.0f;
        return baseFactor * d * d + 0.75f;
    }
    if (t < 10.0f / 11.0f) {
        float d = t - 9.0f / 11.0f;
        return baseFactor * d * d + 0.9375f;
    }
    float d = t - 10.5f / 11.0f;
    return baseFactor * d * d + 0.984375f;
}
