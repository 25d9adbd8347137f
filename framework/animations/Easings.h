#pragma once
// Easing curves: a normalised time t (0 at the start of a movement, 1 at its end) becomes
// the fraction of the way travelled. Three directions over eleven curve families, with the
// classic constants (Back overshoot 1.70158, Elastic period 0.3, Bounce factor 7.5625).
// Pure 32-bit float functions; they allocate nothing.
#include <cstdint>

enum class Easing : std::int32_t { None = 0, In = 1, Out = 2, InOut = 3 };

enum class EasingTypes : std::int32_t {
    Linear = 0,
    Sine = 1,
    Quadratic = 2,
    Cubic = 3,
    Quart = 4,
    Quint = 5,
    Exponential = 6,
    Circular = 7,
    Back = 8,
    Elastic = 9,
    Bounce = 10,
};

class Easings {
public:
    Easings() = delete;

    static constexpr float StandardOvershoot = 1.70158f;
    static constexpr float StandardPeriod = 0.3f;

    // None gives relativeTime unchanged (not clamped); a direction outside 0..3 throws
    // ArgumentOutOfRangeException for "easing".
    static float Ease(float relativeTime, EasingTypes type, Easing easing, float overshoot, float period);
    // 0 for t <= 0, 1 for t >= 1, 0 for an unknown family; the curve in between.
    static float EaseIn(float relativeTime, EasingTypes type, float overshoot, float period);
    static float EaseOut(float relativeTime, EasingTypes type, float overshoot, float period);
    static float EaseInOut(float relativeTime, EasingTypes type, float overshoot, float period);
    // The ease-out bounce, not clamped.
    static float GetBounceAmount(float relativeTime);

private:
    static const float baseFactor;
};
